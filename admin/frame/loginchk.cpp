// The page `admin/loginchk`: the administrators' login form posts here. Looks
// the typed name up in `admin`, checks the password and writes the signed
// administrator login state.
#include <string>

#include "admin/admin_fragments.h"
#include "admin/admin_login_attempts.h"
#include "includes/admin_login_state.h"
#include "includes/admin_password.h"
#include "includes/client_address.h"
#include "includes/md5.h"
#include "runtime/page.h"
#include "runtime/registry.h"
#include "schema/admin_password.h"

namespace tarvenix {
namespace {

constexpr std::string_view kStyleLine = "<link href=\"Style.css\" rel=\"stylesheet\" type=\"text/css\">\r\n";
constexpr std::string_view kEmptyMessage = " <b>帐号或密码为空！";
constexpr std::string_view kFailedMessage =
    " <b>身份确认失败！请<a href=login.asp><b><font color=#Ff0000>重新登陆</font></b></a></b> ";

class Class58 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::admin::conn(*this);
    Response.Write(kStyleLine);

    // The posted form only: a name and password in an address end up in
    // logs and histories.
    const std::string typed_name = Request.Form("username");
    const std::string typed_password = Request.Form("password");
    if (Trim(typed_name).empty() || Trim(typed_password).empty()) {
      Response.Write(kEmptyMessage);
      Response.End();
    }

    username = schema::NormaliseAdminPassword(typed_name);
    const std::string address = ClientAddress(Request);
    LoginAttempts& attempts = AdminLoginAttempts();
    if (attempts.Refused(username, address)) Fail();

    sql = "SELECT id, username, password FROM admin WHERE username = ? ORDER BY id";
    Rs = Recordset();
    Rs.Open(sql, conn, adOpenKeyset, adLockReadOnly, {username});
    if (Rs.Eof()) {
      attempts.Failed(username, address);
      Fail();
    }
    const std::string stored = Rs("password").Text();
    const AdminPasswordCheck check = CheckAdminPassword(typed_password, stored);
    if (!check.matches) {
      attempts.Failed(username, address);
      Fail();
    }
    if (check.legacy) {
      // Only when the row still holds the digest that was checked.
      conn.Execute("UPDATE admin SET password = ? WHERE id = ? AND password = ? COLLATE BINARY",
                   {schema::HashAdminPassword(typed_password), Rs("id"), stored});
    }
    WriteAdminLoginState(*this, Rs("username").Text());
    Response.Redirect("index.asp");
  }

  void closedb() { fragment::admin::closedb(*this); }
  std::string MD5(const Variant& sMessage) { return fragment::MD5(*this, sMessage); }

 private:
  [[noreturn]] void Fail() {
    Response.Write(kFailedMessage);
    Response.End();
  }
};

}  // namespace

TARVENIX_PAGE("admin/loginchk", Class58);

}  // namespace tarvenix
