// The page `admin/loginchk`: the administrators' login form posts here. Looks
// the typed name up in `admin`, checks the password and writes the signed
// administrator login state. Failed logins are counted in the server; once a
// name has had a few, its logins must also bring the captcha of the form
// they were sent from: an answer that asks for it shows the form again
// with a new picture. A login refused by a bound says which and when to
// come back. A browser that logged in before holds a device cookie and
// has a count of its own, so other browsers' failures never lock it out.
#include <string>

#include "admin/admin_fragments.h"
#include "admin/admin_login_attempts.h"
#include "admin/login_form.h"
#include "includes/admin_login_state.h"
#include "includes/admin_password.h"
#include "includes/captcha_token.h"
#include "includes/client_address.h"
#include "includes/dummy_password.h"
#include "includes/login_device.h"
#include "includes/login_refusal.h"
#include "includes/md5.h"
#include "includes/request_origin.h"
#include "runtime/page.h"
#include "runtime/registry.h"
#include "schema/admin_password.h"

namespace tarvenix {
namespace {

constexpr std::string_view kStyleLine = "<link href=\"Style.css\" rel=\"stylesheet\" type=\"text/css\">\r\n";
constexpr std::string_view kEmptyMessage = " <b>帐号或密码为空！";
constexpr std::string_view kFailedMessage =
    " <b>身份确认失败！请<a href=login.asp><b><font color=#DB0000>重新登陆</font></b></a></b> ";
// A login that needs the captcha and did not answer it: the message, and
// under it the login box with a fresh picture, the typed name kept, so the
// code is typed there and sent again.
constexpr std::string_view kCaptchaMissing = " <b>需要输入验证码！请在下面输入图中的验证码</b> ";
constexpr std::string_view kCaptchaWrong = " <b>验证码错误！请在下面输入新图中的验证码</b> ";
constexpr std::string_view kCaptchaStale = " <b>验证码已失效！请在下面输入新图中的验证码</b> ";
// What the box's heading needs of the login form's own style.
constexpr std::string_view kBoxStyle =
    "<style type=\"text/css\">\r\n"
    ".style1 {color: #FFFFFF; font-weight: bold;}\r\n"
    "</style>\r\n"
    "<p>&nbsp;</p>\r\n";

class Class58 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::admin::conn(*this);
    Response.Write(kStyleLine);
    // A page of another site must not log its visitor in under an account
    // of its choosing.
    if (IsCrossSiteRequest(Request)) Fail();

    // The posted form only: a name and password in an address end up in
    // logs and histories.
    const std::string typed_name = Request.Form("username");
    const std::string typed_password = Request.Form("password");
    if (Trim(typed_name).empty() || Trim(typed_password).empty()) {
      Response.Write(kEmptyMessage);
      Response.End();
    }

    username = schema::NormaliseAdminPassword(typed_name);
    address_ = ClientAddressKey(Request);
    device_ = LoginDeviceOf(Request, kAdminLoginDevice, username, conn);
    LoginRefusal refusal;
    switch (AdminLoginAttempts().Gate(username, address_, device_, &refusal)) {
      case LoginGate::kRefused:
        Refused(refusal);
      case LoginGate::kCaptcha:
        MarkCaptchaAsked(Response);
        // Not counted: no password was checked.
        TakeCaptcha(typed_name);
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
    ClearCaptchaAsked(Request, Response);
    WriteAdminLoginState(*this, Rs("username").Text());
    IssueLoginDevice(Response, kAdminLoginDevice, Rs("username").Text(), conn);
    Response.Redirect("index.asp");
  }

  void closedb() { fragment::admin::closedb(*this); }
  std::string MD5(const Variant& sMessage) { return fragment::MD5(*this, sMessage); }

 private:
  [[noreturn]] void Fail() {
    Response.Write(kFailedMessage);
    Response.End();
  }

  // Unchecked, since a bound of failed logins is reached: the answer says
  // which, and when to come back.
  [[noreturn]] void Refused(const LoginRefusal& refusal) {
    Response.Write(" <b>" + LoginRefusalReason(refusal.bound, "登陆") + "，请" + std::to_string(refusal.minutes) +
                   "分钟后<a href=login.asp><b><font color=#DB0000>重新登陆</font></b></a></b> ");
    Response.End();
  }

  // A wrong password or an unknown name.
  [[noreturn]] void Failed() {
    FailedLogins& attempts = AdminLoginAttempts();
    attempts.Failed(username, address_, device_);
    if (attempts.Gate(username, address_, device_) == LoginGate::kCaptcha) MarkCaptchaAsked(Response);
    Fail();
  }

  // The code of the picture this form was shown, typed in it; else the
  // answer says what is wrong and shows the form again with a new picture.
  // A picture answers one attempt.
  void TakeCaptcha(std::string_view typed_name) {
    const std::string typed = Trim(Request.Form(kCaptchaCodeField));
    // No code typed is no guess: nothing is spent.
    std::string_view message = kCaptchaMissing;
    if (!typed.empty()) {
      switch (TakeCaptchaToken(Request, typed)) {
        case CaptchaAnswer::kRight:
          return;
        case CaptchaAnswer::kNoToken:
          break;
        case CaptchaAnswer::kWrong:
          message = kCaptchaWrong;
          break;
        case CaptchaAnswer::kForged:
        case CaptchaAnswer::kExpired:
        case CaptchaAnswer::kSpent:
          message = kCaptchaStale;
          break;
      }
    }
    Response.Write(message);
    Response.Write(kBoxStyle);
    WriteAdminLoginBox(Response, typed_name, true);
    Response.End();
  }

  std::string address_;  // the client's key, as the bounds count it
  std::string device_;  // "" for a browser without a device cookie of the name
};

}  // namespace

TARVENIX_PAGE("admin/loginchk", Class58);

}  // namespace tarvenix
