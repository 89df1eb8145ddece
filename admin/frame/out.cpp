// The page `admin/out`: ends the administrator's login in this session and
// returns to the login form.
#include "admin/admin_fragments.h"
#include "includes/admin_login_state.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

class Class61 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    Response.Write("<br>");
    fragment::admin::cookies(*this);
    EndAdminLoginState(*this);
    Response.Redirect("login.asp");
  }
};

}  // namespace

TARVENIX_PAGE("admin/out", Class61);

}  // namespace tarvenix
