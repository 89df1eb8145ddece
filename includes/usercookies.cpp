// The page `usercookies`: the member check that every member page runs
// before its own work.
#include "includes/login_state.h"
#include "includes/member_checks.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace fragment {

void usercookies(Page& page) {
  const MemberLoginState state = ReadMemberLoginState(page.Request);
  // A login made under another host name of the site does not count here.
  if (state.domain != page.Request.ServerVariables("SERVER_NAME")) page.Response.Redirect("login.asp");
  if (state.username.empty() || state.domain.empty() || state.id.empty()) page.Response.Redirect("login.asp");
  if (!VerifyMemberLoginState(state, page.Request.Cookies(kMemberCookie, kSignatureKey))) {
    page.Response.Redirect("login.asp");
  }
}

}  // namespace fragment

namespace {

class Class176 : public Page {
 public:
  using Page::Page;
  void AspClassInit() override { fragment::usercookies(*this); }
};

}  // namespace

TARVENIX_PAGE("usercookies", Class176);

}  // namespace tarvenix
