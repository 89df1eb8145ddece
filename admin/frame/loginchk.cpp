// The page `admin/loginchk`: the administrators' login form posts here. Looks
// the typed name up in `admin`, checks the password and writes the signed
// administrator login state. Failed logins are counted in the server; once a
// name has had a few, its logins must also bring the captcha of the
// session, and the login form then shows it.
#include <string>

#include "admin/admin_fragments.h"
#include "admin/admin_login_attempts.h"
#include "includes/admin_login_state.h"
#include "includes/admin_password.h"
#include "includes/client_address.h"
#include "includes/dummy_password.h"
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
    address_ = ClientAddress(Request);
    switch (AdminLoginAttempts().Gate(username, address_)) {
      case LoginGate::kRefused:
        Fail();
      case LoginGate::kCaptcha:
        Session.SetShortLived(kAdminLoginCaptchaAsked, 1);
        // Not counted: no password was checked.
        if (!TakeCaptcha()) Fail();
        break;
      case LoginGate::kOpen:
        break;
    }

    sql = "SELECT id, username, password FROM admin WHERE username = ? ORDER BY id";
    Rs = Recordset();
    Rs.Open(sql, conn, adOpenKeyset, adLockReadOnly, {username});
    if (Rs.Eof()) {
      // As long as for a name that exists.
      if (!CheckDummyPassword(typed_password)) Fail();
      Failed();
    }
    const std::string stored = Rs("password").Text();
    const AdminPasswordCheck check = CheckAdminPassword(typed_password, stored);
    if (check.busy) Fail();
    if (!check.matches) Failed();
    if (check.legacy) {
      // Only when the row still holds the digest that was checked.
      conn.Execute("UPDATE admin SET password = ? WHERE id = ? AND password = ? COLLATE BINARY",
                   {schema::HashAdminPassword(typed_password), Rs("id"), stored});
    }
    Session.Remove(kAdminLoginCaptchaAsked);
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

  // A wrong password or an unknown name.
  [[noreturn]] void Failed() {
    FailedLogins& attempts = AdminLoginAttempts();
    attempts.Failed(username, address_);
    if (attempts.Gate(username, address_) == LoginGate::kCaptcha) Session.SetShortLived(kAdminLoginCaptchaAsked, 1);
    Fail();
  }

  // The code the session's captcha image showed, typed in the form. A code
  // answers one attempt.
  bool TakeCaptcha() {
    const std::string expected = Session.Get("CheckCode").Text();
    Session.Remove("CheckCode");
    return !expected.empty() && Trim(Request.Form("checkcode")) == expected;
  }

  std::string address_;
};

}  // namespace

TARVENIX_PAGE("admin/loginchk", Class58);

}  // namespace tarvenix
