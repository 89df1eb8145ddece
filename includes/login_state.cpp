#include "includes/login_state.h"

#include "includes/signed_values.h"
#include "platform/host/request.h"
#include "platform/host/response.h"
#include "platform/settings/installation.h"
#include "platform/text/encode.h"
#include "platform/text/variant.h"

namespace tarvenix {

std::string SignMemberLoginState(const MemberLoginState& state, std::string_view secret) {
  return SignValues({state.username, state.id, state.domain}, secret);
}

std::string SignMemberLoginState(const MemberLoginState& state) {
  return SignMemberLoginState(state, Installation().Secret());
}

bool VerifyMemberLoginState(const MemberLoginState& state, std::string_view signature,
                            std::string_view secret) {
  return VerifyValues({state.username, state.id, state.domain}, signature, secret);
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
