// The page `userout`: the member logout. The whole cookie `dick` is emptied,
// so the login state goes together with the failed-login count and the
// guestbook's time of the last entry.
#include "includes/login_state.h"
#include "includes/request_origin.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

class Class182 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    // A page of another site cannot log the member out.
    if (IsCrossSiteRequest(Request)) Response.Redirect("index.asp");
    Response.Cookies(kMemberCookie, "");
    Response.Redirect("index.asp");
  }
};

}  // namespace

TARVENIX_PAGE("userout", Class182);

}  // namespace tarvenix
