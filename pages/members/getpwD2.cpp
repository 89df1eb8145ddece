// The page `getpwD2`: the second step of password recovery. A member who
// gives four facts of the account gets a new password, shown once here.
#include <string>

#include "includes/client_address.h"
#include "includes/fragments.h"
#include "includes/login_device.h"
#include "includes/login_refusal.h"
#include "includes/member_login_attempts.h"
#include "includes/request_origin.h"
#include "includes/member_password.h"
#include "pages/members/new_password.h"
#include "runtime/page.h"
#include "runtime/refused_write.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

// Each fact compared as posted; a fact the row holds empty or NULL never
// matches, so a row without personal data cannot be taken over.
constexpr std::string_view kFindByFacts =
    "SELECT id, username FROM [user] WHERE username = ? AND email = ? AND idcard = ? AND name = ? "
    "AND username <> '' AND email <> '' AND idcard <> '' AND name <> '' ORDER BY id LIMIT 1";

class Class130 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::conn(*this);
    Response.Buffer(true);
    Response.Write("<br>");

    username = Request.Form("username");
    email = Request.Form("email");
    idcard = Request.Form("idcard");
    Name = Request("name");

    // Guessing the facts is counted like failed logins (a browser that has
    // logged in as the member counts apart); a page of another site cannot
    // make a visitor's browser ask.
    const std::string address = ClientAddressKey(Request);
    const std::string device = LoginDeviceOf(Request, kMemberLoginDevice, username, conn);
    FailedLogins& attempts = PasswordRecoveryAttempts();
    LoginRefusal refusal;
    const bool cross_site = IsCrossSiteRequest(Request);
    const bool bounded = !cross_site && attempts.Gate(username, address, device, &refusal) != LoginGate::kOpen;
    const bool refused = cross_site || bounded;
    sql = std::string(kFindByFacts);
    Rs = Recordset();
    if (!refused) {
      Rs.Open(sql, conn, adOpenKeyset, adLockReadOnly, {username, email, idcard, Name});
      if (Rs.Eof()) attempts.Failed(username, address, device);
    }
    if (bounded) {
      // Unchecked: which bound, and when to come back.
      Response.Write("<br><br><br>·<font color=\"#db0000\">" + LoginRefusalText(refusal, "找回密码") + "</font>");
    } else if (refused || Rs.Eof()) {
      Response.Write("<br><br><br>·<font color=\"#db0000\">你提交的信息不正确，无法找回密码！</font>");
    }
    Response.Write(
        "<link href=\"css.CSS\" rel=\"stylesheet\" type=\"text/css\">\r\n"
        "<style type=\"text/css\">\r\n"
        "<!--\r\n"
        ".STYLE1 {color: #DB0000; font-weight: bold}\r\n"
        "-->\r\n"
        "</style>\r\n"
        "<p>&nbsp;</p>\r\n");
    if (!refused && !Rs.Eof()) ShowNewPassword();
    if (!refused) Rs.Close();
    Response.Write("<p>&nbsp;</p>\r\n");
  }

  void closedb() { fragment::closedb(*this); }

 private:
  void ShowNewPassword() {
    password = NewMemberPassword();
    // Stored before anything of it is written: a failed store shows nothing.
    int64_t changed = 0;
    WriteOrSayNotStored(
        *this,
        [&] {
          changed =
              conn.Execute("UPDATE [user] SET password = ? WHERE id = ?", {HashMemberPassword(password), Rs("id")});
        },
        [&] { Response.Write("<br><br><br>·<font color=\"#db0000\">系统忙，密码没有重设，请稍后再试！</font>"); });
    if (changed != 1) throw ScriptError("the member's row could not be updated");
    // The only answer that carries a password in clear: kept out of caches.
    Response.CacheControl("no-store");
    Response.Write(
        "<table width=\"100%\" border=\"0\" cellpadding=\"0\" cellspacing=\"1\" bgcolor=\"#CCCCCC\">\r\n"
        "  <tr>\r\n"
        "    <td bgcolor=\"#FFFFFF\"><div align=\"center\" class=\"STYLE1\">您的用户名：" +
        HtmlEncode(Rs("username").Text()) +
        "</div>\r\n"
        "      <div align=\"center\" class=\"STYLE1\">您的密码：" +
        HtmlEncode(password) +
        "</div><br></td>\r\n"
        "  </tr>\r\n"
        "</table>\r\n");
  }

  // `username` is the page variable of the base.
  std::string Name, email, idcard, password;
};

}  // namespace

TARVENIX_PAGE("getpwD2", Class130);

}  // namespace tarvenix
