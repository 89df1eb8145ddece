// The page `user_passchk`: changes a member's password. The old password is
// verified against the row of the signed login state; the new one is stored
// hashed, and the login state is then emptied, so the next member page asks
// for a login with the new password. Answers with an alert script.
#include <string>
#include <string_view>

#include "includes/fragments.h"
#include "includes/member_password.h"
#include "includes/request_origin.h"
#include "platform/db/messages.h"
#include "runtime/page.h"
#include "runtime/refused_write.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

constexpr std::string_view kScriptStart = "<script language=JavaScript>\r";
constexpr std::string_view kScriptEnd = "</script>";
constexpr std::string_view kBackToForm = "window.location='user_pass.asp'";
constexpr std::string_view kBack = "history.back()";

class Class186 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::conn(*this);
    fragment::usercookies(*this);
    // A form or link of another site acting in the member's name.
    if (IsCrossSiteRequest(Request)) Response.Redirect("login.asp");
    Response.Write("\r\n");

    // Passwords come from the posted form only: one sent in the address
    // would stand in access logs and in the request guard's records.
    pass1 = Trim(Request.Form("pass1"));
    pass2 = Trim(Request.Form("pass2"));
    pass3 = Trim(Request.Form("pass3"));
    if (pass1.empty() || pass2.empty() || pass3.empty()) {
      Alert("信息不完整，返回重新输入！！", kBackToForm);
      Response.End();
    }
    if (pass2 != pass3) {
      Alert("两次密码输入不同，返回重新输入！！", kBackToForm);
      Response.End();
    }

    username = Request.Cookies("dick", "username");
    Response.Write("\r\n");
    Rs = Recordset();
    sql = "select password from [user] where username = ?";
    Rs.Open(sql, conn, adOpenKeyset, adLockReadOnly, {username});
    if (Rs.Eof() || !CheckMemberPassword(pass1, Rs("password")).matches) {
      Alert("原密码错误！", kBack);
    } else {
      int64_t changed = 0;
      WriteOrSayNotStored(
          *this,
          [&] {
            changed = conn.Execute("UPDATE [user] SET password = ? WHERE username = ?",
                                   {HashMemberPassword(pass2), username});
          },
          [&] { Alert("系统忙，密码没有修改，请稍后再试！", kBack); });
      if (changed == 0) {
        throw ScriptError(db::kRowGone);  // deleted since the read: nothing stored, the login stays
      }
      Alert("修改密码成功，请保管好你的新密码！", kBack);
      // The whole cookie emptied: every key it held goes, the login with it.
      Response.Cookies("dick", "");
    }
    Rs.Close();
    Rs = Recordset();
    closedb();
  }

  void closedb() { fragment::closedb(*this); }

 private:
  void Alert(std::string_view message, std::string_view navigation) {
    Response.Write(std::string(kScriptStart) + "alert('" + std::string(message) + "');" + std::string(navigation) +
                   std::string(kScriptEnd));
  }

  std::string pass1, pass2, pass3;
};

}  // namespace

TARVENIX_PAGE("user_passchk", Class186);

}  // namespace tarvenix
