// The page `admin/user_editdpchk`: stores the shop name, introduction and VIP
// flag posted by the shop popup, with the time of the change.
#include <string>

#include "admin/admin_fragments.h"
#include "admin/members/member_admin.h"
#include "includes/errdick.h"
#include "includes/form_checks.h"
#include "includes/request_origin.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

class Class69 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::admin::conn(*this);
    fragment::admin::cookies(*this);
    id = Trim(Request("id"));
    const std::optional<int64_t> key = admin_members::DecimalValue(id);
    if (!key) NoMember();
    if (IsCrossSiteAdminRequest(Request)) {
      Response.Write(fragment::admin::ForeignRequestLine());
      Response.End();
    }
    sdname = Trim(Request("sdname"));
    sdjj = Trim(Request("sdjj"));
    vip = Trim(Request("vip"));

    // The flag column takes whole numbers only: any other text fails the
    // save, and the row keeps its values.
    sql = "UPDATE [user] SET sdname = ?, sdjj = ?, vip = ?, zcdata = ? WHERE id = ?";
    if (conn.Execute(sql, {sdname, sdjj, vip, Now(), *key}) == 0) NoMember();
    closedb();
    Response.Write("修改成功！！");
    cl();
  }

  void closedb() { fragment::admin::closedb(*this); }
  void errdick(int64_t message) { fragment::errdick(*this, message); }
  void cl() { admin_members::cl(*this); }
  void chkdick(std::string_view text) { fragment::chkdick(*this, text); }
  bool IsValidEmail(std::string_view text) { return fragment::IsValidEmail(*this, text); }
  bool nothaveChinese(std::string_view text) { return fragment::nothaveChinese(*this, text); }

 private:
  [[noreturn]] void NoMember() {
    Response.Write(admin_members::kBadParameter);
    Response.End();
  }

  std::string id, vip, sdname, sdjj;
};

}  // namespace

TARVENIX_PAGE("admin/user_editdpchk", Class69);

}  // namespace tarvenix
