// The member login state: the keys username, id and domain of the cookie
// `dick`, with a fourth key `sig` that only the server can compute. Every
// writer (the login check, the administrators' "enter a member's area") and
// every checker goes through these functions.
//
// sig = lowercase hex HMAC-SHA-256 with the installation's secret over the
// length-prefixed values "3:abc|1:7|9:127.0.0.1|16:<digest>" (lengths in
// bytes of the UTF-8 text), so no value can be shifted into another. The
// digest is the first 16 hex digits of the SHA-256 of the password value
// the member's row (that id and that name) holds: a password change ends
// every older login, and a name registered again after a deletion (a new
// id) never accepts the old cookie. A state whose row is gone never
// verifies.
#pragma once

#include <string>
#include <string_view>

namespace tarvenix {

class Request;
class Response;

inline constexpr std::string_view kMemberCookie = "dick";
inline constexpr std::string_view kSignatureKey = "sig";

struct MemberLoginState {
  std::string username;
  std::string id;
  std::string domain;
};

// The digest of a row's stored password value ("" for an empty one).
std::string MemberPasswordDigest(std::string_view stored_password);
// The digest of the password value of the row with the state's id and
// name, read from the installation's database; "" when there is no such row.
std::string StoredMemberPasswordDigest(const MemberLoginState& state);

// The signature over the three values and `password_digest` with `secret`;
// throws ScriptError when the secret is empty (an installation without one
// signs nothing).
std::string SignMemberLoginState(const MemberLoginState& state, std::string_view secret,
                                 std::string_view password_digest);
// With the digest of the row in the installation's database.
std::string SignMemberLoginState(const MemberLoginState& state, std::string_view secret);
// With the installation's secret.
std::string SignMemberLoginState(const MemberLoginState& state);

// Whether `signature` is the signature of `state` and its row's password
// digest now (constant-time compare). False for an empty secret or when the
// row is gone.
bool VerifyMemberLoginState(const MemberLoginState& state, std::string_view signature,
                            std::string_view secret);
bool VerifyMemberLoginState(const MemberLoginState& state, std::string_view signature);

// Writes the four keys into the response's `dick` (the response then sends
// the cookie with exactly the keys it wrote).
void WriteMemberLoginState(Response& response, const MemberLoginState& state);

// The three keys as the request's `dick` holds them ("" for a missing one).
MemberLoginState ReadMemberLoginState(const Request& request);
// Whether the request's `dick` carries a signature that matches its keys.
bool HasSignedMemberLoginState(const Request& request);

// The four keys as a browser sends `dick` back ("dick=username=…&sig=…"),
// for the load and fuzz tools that play a signed-in member.
std::string MemberLoginCookie(const MemberLoginState& state, std::string_view signature);

}  // namespace tarvenix
