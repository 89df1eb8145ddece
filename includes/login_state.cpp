#include "includes/login_state.h"

#include <sodium.h>

#include <array>

#include "platform/host/request.h"
#include "platform/host/response.h"
#include "platform/settings/installation.h"
#include "platform/text/encode.h"
#include "platform/text/variant.h"

namespace tarvenix {
namespace {

void AppendPrefixed(std::string& message, std::string_view value) {
  message += std::to_string(value.size());
  message += ':';
  message += value;
}

std::string SignedText(const MemberLoginState& state) {
  std::string message;
  AppendPrefixed(message, state.username);
  message += '|';
  AppendPrefixed(message, state.id);
  message += '|';
  AppendPrefixed(message, state.domain);
  return message;
}

std::array<unsigned char, crypto_auth_hmacsha256_BYTES> Mac(const MemberLoginState& state,
                                                            std::string_view secret) {
  // Safe to call from many threads; later calls return at once.
  [[maybe_unused]] static const int sodium_ready = sodium_init();
  const std::string message = SignedText(state);
  crypto_auth_hmacsha256_state hmac;
  crypto_auth_hmacsha256_init(&hmac, reinterpret_cast<const unsigned char*>(secret.data()), secret.size());
  crypto_auth_hmacsha256_update(&hmac, reinterpret_cast<const unsigned char*>(message.data()),
                                message.size());
  std::array<unsigned char, crypto_auth_hmacsha256_BYTES> mac{};
  crypto_auth_hmacsha256_final(&hmac, mac.data());
  sodium_memzero(&hmac, sizeof hmac);
  return mac;
}

}  // namespace

std::string SignMemberLoginState(const MemberLoginState& state, std::string_view secret) {
  if (secret.empty()) throw ScriptError("the installation has no login-state secret");
  const auto mac = Mac(state, secret);
  std::string hex(mac.size() * 2 + 1, '\0');
  sodium_bin2hex(hex.data(), hex.size(), mac.data(), mac.size());
  hex.pop_back();  // the terminating zero
  return hex;
}

std::string SignMemberLoginState(const MemberLoginState& state) {
  return SignMemberLoginState(state, Installation().Secret());
}

bool VerifyMemberLoginState(const MemberLoginState& state, std::string_view signature,
                            std::string_view secret) {
  if (secret.empty()) return false;
  const std::string expected = SignMemberLoginState(state, secret);
  if (signature.size() != expected.size()) return false;
  return sodium_memcmp(expected.data(), signature.data(), expected.size()) == 0;
}

bool VerifyMemberLoginState(const MemberLoginState& state, std::string_view signature) {
  return VerifyMemberLoginState(state, signature, Installation().Secret());
}

void WriteMemberLoginState(Response& response, const MemberLoginState& state) {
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
