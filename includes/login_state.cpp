/*
 * Ties a member's cookie to the password value stored in the database. Signing and checking both
 * find the row by id and name, digest its password, and pass username, id, domain and digest, in
 * that order, to SignValues or VerifyValues; a different order on one side would make them
 * disagree. The shorter overloads fill in the digest or the installation's secret and hand over to
 * the longer ones. WriteMemberLoginState signs and sets the cookie's keys, and
 * HasSignedMemberLoginState reads them back and verifies.
 */
#include "includes/login_state.h"

#include <sodium.h>

#include <exception>

#include "includes/connection_fragments.h"
#include "includes/signed_values.h"
#include "platform/db/connection.h"
#include "platform/host/request.h"
#include "platform/host/response.h"
#include "platform/settings/installation.h"
#include "platform/text/encode.h"
#include "platform/text/variant.h"

namespace tarvenix {

namespace {

constexpr std::size_t kDigestLength = 16;  // hex digits

// Digits only, because std::stoll would read "7abc" as 7; at most 18 of them, because every
// 18-digit number fits in 64 bits while some 19-digit ones do not.
bool IsRowId(std::string_view id) {
  return !id.empty() && id.size() <= 18 && id.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

std::string MemberPasswordDigest(std::string_view stored_password) {
  if (stored_password.empty()) return {};
  unsigned char hash[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(hash, reinterpret_cast<const unsigned char*>(stored_password.data()), stored_password.size());
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  // A byte gives two digits, high half first (0x3A becomes "3a"), so 8 of the 32 hash bytes make
  // the 16 digits.
  for (std::size_t i = 0; i < kDigestLength / 2; ++i) {
    out.push_back(kHex[hash[i] >> 4]);
    out.push_back(kHex[hash[i] & 0x0F]);
  }
  return out;
}

// Opens a connection of its own once the id and name pass the first test, so the digest reflects
// the row at that moment and costs a query per call.
std::string StoredMemberPasswordDigest(const MemberLoginState& state) {
  if (!IsRowId(state.id) || state.username.empty()) return {};
  try {
    Connection db;
    db.Open(std::string(kJetConnectionText) + (Installation().SiteRoot() / std::string(kDatabaseSitePath)).string());
    const Variant stored =
        db.Scalar("SELECT password FROM [user] WHERE id = ? AND username = ?", {std::stoll(state.id), state.username});
    return stored.IsBlank() ? std::string() : MemberPasswordDigest(stored.Text());
  } catch (const std::exception&) {
    // No database, no row: nothing verifies.
    return {};
  }
}

std::string SignMemberLoginState(const MemberLoginState& state, std::string_view secret,
                                 std::string_view password_digest) {
  return SignValues({state.username, state.id, state.domain, password_digest}, secret);
}

std::string SignMemberLoginState(const MemberLoginState& state, std::string_view secret) {
  return SignMemberLoginState(state, secret, StoredMemberPasswordDigest(state));
}

std::string SignMemberLoginState(const MemberLoginState& state) {
  return SignMemberLoginState(state, Installation().Secret());
}

bool VerifyMemberLoginState(const MemberLoginState& state, std::string_view signature,
                            std::string_view secret) {
  if (secret.empty() || signature.empty()) return false;
  const std::string digest = StoredMemberPasswordDigest(state);
  // Signing accepts an empty digest, so this test is what refuses a state whose row, password or
  // database cannot be had.
  if (digest.empty()) return false;
  return VerifyValues({state.username, state.id, state.domain, digest}, signature, secret);
}

bool VerifyMemberLoginState(const MemberLoginState& state, std::string_view signature) {
  return VerifyMemberLoginState(state, signature, Installation().Secret());
}

void WriteMemberLoginState(Response& response, const MemberLoginState& state) {
  // Signed before any key is written: if an empty secret throws here, the response holds no part
  // of the state.
  const std::string signature = SignMemberLoginState(state);
  response.Cookies(kMemberCookie, "username", state.username);
  response.Cookies(kMemberCookie, "id", state.id);
  response.Cookies(kMemberCookie, "domain", state.domain);
  response.Cookies(kMemberCookie, kSignatureKey, signature);
}

MemberLoginState ReadMemberLoginState(const Request& request) {
  return MemberLoginState{request.Cookies(kMemberCookie, "username"), request.Cookies(kMemberCookie, "id"),
                          request.Cookies(kMemberCookie, "domain")};
}

bool HasSignedMemberLoginState(const Request& request) {
  return VerifyMemberLoginState(ReadMemberLoginState(request), request.Cookies(kMemberCookie, kSignatureKey));
}

std::string MemberLoginCookie(const MemberLoginState& state, std::string_view signature) {
  return std::string(kMemberCookie) + "=username=" + UrlEncode(state.username) + "&id=" + UrlEncode(state.id) +
         "&domain=" + UrlEncode(state.domain) + "&" + std::string(kSignatureKey) + "=" +
         UrlEncode(signature);
}

}  // namespace tarvenix
