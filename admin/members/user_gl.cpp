// The page `admin/user_gl`: the administrator enters the member area as the
// chosen member. Writes that member's signed login state and sends the
// browser to the member's own notice list.
#include <string>

#include "admin/admin_fragments.h"
#include "admin/members/member_admin.h"
#include "includes/login_state.h"
#include "includes/request_origin.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

class Class78 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::admin::conn(*this);
    fragment::admin::cookies(*this);
    id = Trim(Request("id"));
    const std::optional<int64_t> key = admin_members::DecimalValue(id);
    if (!key) throw ScriptError("类型不匹配");
    if (IsCrossSiteAdminRequest(Request)) {
      Response.Write(fragment::admin::ForeignRequestLine());
      Response.End();
    }
    sql = "SELECT id, username FROM [user] WHERE id = ?";
    Rs = Recordset();
    Rs.Open(sql, conn, adOpenForwardOnly, adLockReadOnly, {*key});
    if (Rs.Eof()) {
      Response.Write("<li>还没有用户数据！");
      Response.End();
    }
    WriteMemberLoginState(Response, {Rs("username").Text(), Rs("id").Text(), Request.ServerVariables("SERVER_NAME")});
    Rs.Close();
    Rs = Recordset();
    closedb();
    Response.Redirect("../user_xxgl.asp");
  }

  void closedb() { fragment::admin::closedb(*this); }

 private:
  std::string id;
};

}  // namespace

TARVENIX_PAGE("admin/user_gl", Class78);

}  // namespace tarvenix
