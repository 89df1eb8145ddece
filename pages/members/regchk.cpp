// The page `regchk`: the first registration step's check. Accepts a free
// account name and answers with the step-2 form holding name and password;
// stores nothing.
#include <string>

#include "includes/errdick.h"
#include "includes/form_checks.h"
#include "includes/fragments.h"
#include "pages/members/reg1.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

using namespace errdick_message;

// The taken-name line is the default branch, so kNameTaken has no case of its own, and an id
// missing from the switch would also read as a taken name. Give a new id its own case. The views
// point at string literals and stay valid for the whole run.
std::string_view MessageLine(int64_t id) {
  switch (id) {
    case kIllegalSubmission: return "非法提交！";
    case kIllegalCharacter: return "非法字符,请重新输入！";
    case kChineseUserName: return "不能使用中文用户名！";
    default: return "帐号已存在　请换帐号注册";
  }
}

// The page has its own errdick and hands it to the shared character check, so refusals from there
// look the same as the ones made here.
class Class152 : public Page {
 public:
  using Page::Page;

  // Refuse does not return, so each test may rely on the ones above it: the database is asked only
  // about a name that is not empty and has passed both character checks.
  void AspClassInit() override {
    fragment::conn(*this);
    Response.Write("\r\n\r\n<title>会员注册</title>\r\n");

    // Both values are trimmed before the empty test, so a field of blanks alone is refused as an
    // illegal submission.
    username = Trim(Request("username"));
    password = Trim(Request("password"));

    if (username.empty() || password.empty()) Refuse(kIllegalSubmission);
    chkdick(username);
    if (!nothaveChinese(username)) Refuse(kChineseUserName);

    // The name is bound to the placeholder, so a quote in it stays data. The lookup reserves
    // nothing: another visitor may take the name before step 2, which is why `regchk_2` looks
    // again inside its transaction.
    sql = "SELECT username FROM [user] WHERE username = ?";
    Rs = Recordset();
    Rs.Open(sql, conn, adOpenForwardOnly, adLockReadOnly, {username});
    if (!Rs.Eof()) Refuse(kNameTaken);

    // The answer carries the password as a field's initial value.
    Response.CacheControl("no-store");
    fragment::reg1(*this, username, password);
    Rs.Close();
    closedb();
  }

  void closedb() { fragment::closedb(*this); }

  // This page's own message page.
  void errdick(int64_t id) {
    // This only writes the message; ending the response is left to Refuse. The line goes into the
    // markup unescaped because it is one of the fixed literals of MessageLine. Text taken from the
    // request would need HtmlEncode first.
    Procedure("errdick", [&] {
      Response.Write(
          "<link href=\"CSS.CSS\" rel=\"stylesheet\" type=\"text/css\">\r\n"
          "<title>用户注册-错误页面</title>\r\n"
          "<style type=\"text/css\">\r\n"
          "<!--\r\n"
          ".style2 {font-size: medium}\r\n"
          "-->\r\n"
          "</style>\r\n"
          "<table width=\"500\" border=\"0\" align=\"center\" cellpadding=\"0\" cellspacing=\"0\" "
          "style=\"border-collapse: collapse\" bordercolor=\"#111111\">\r\n"
          "  <tr>\r\n"
          "    <td width=\"173\"><div align=\"center\"><img src=\"images/_login_ERR_r5_c3.gif\" "
          "name=\"_login_ERR_r5_c3\" width=\"160\" height=\"80\" border=\"0\" alt=\"\"></div></td>\r\n"
          "    <td width=\"327\"><table width=\"100%\" border=\"0\" cellpadding=\"3\" cellspacing=\"0\">\r\n"
          "      <tr><td><span class=\"greenfont style2\">　</span></td></tr>\r\n"
          "      <tr><td></td></tr>\r\n"
          "      <tr><td>　<span class=\"greenfont style2\" style=\"text-align: left\"><b>" +
          std::string(MessageLine(id)) +
          "</b></span></td></tr>\r\n"
          "      <tr><td><a href=\"javascript:history.back(-1);\"><img src=\"images/_back.gif\" width=\"56\" "
          "height=\"15\" border=\"0\"></a></td></tr>\r\n"
          "    </table></td>\r\n"
          "  </tr>\r\n"
          "</table>\r\n");
    });
  }

  void chkdick(std::string_view text) {
    fragment::chkdick(*this, text, [this](int64_t id) { errdick(id); });
  }
  bool IsValidEmail(std::string_view email) { return fragment::IsValidEmail(*this, email); }
  bool nothaveChinese(std::string_view text) { return fragment::nothaveChinese(*this, text); }

 private:
  // The attribute is a promise to the compiler that Response.End leaves the page. The callers
  // depend on it, as they have no return after a refusal.
  [[noreturn]] void Refuse(int64_t id) {
    errdick(id);
    Response.End();
  }

  // `username` is the page variable of the base.
  std::string password;
};

}  // namespace

TARVENIX_PAGE("regchk", Class152);

}  // namespace tarvenix
