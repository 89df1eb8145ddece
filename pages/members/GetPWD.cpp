// The page `GetPWD`: the password recovery form, four facts of the account
// posted to `getpwD2`. Its own code reads nothing.
#include "includes/fragments.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

// The input names username, email, idcard and name are the ones `getpwD2` reads, so a rename has
// to happen on both pages. The script tests the four in that order and stops at the first empty
// one with a single alert and the cursor placed in it. Only an exactly empty value is refused: one
// space passes here, and the comparison with the account is left to the next step.
constexpr std::string_view kForm =
    "<html>\r\n"
    "<head>\r\n"
    "<title>取回密码</title>\r\n"
    "<meta http-equiv=\"Content-Language\" content=\"zh-cn\">\r\n"
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\r\n"
    "<link href=\"style.css\" rel=\"stylesheet\" type=\"text/css\">\r\n"
    "<link href=\"css.CSS\" rel=\"stylesheet\" type=\"text/css\">\r\n"
    "<script language=\"javascript\">\r\n"
    "<!--\r\n"
    // Shown inside a frame, the form takes the whole window.
    "if (window.parent != window && window.parent.frames.length > 0) {\r\n"
    "  window.parent.location.href = self.location.href;\r\n"
    "}\r\n"
    "function form1_onsubmit()\r\n"
    "{\r\n"
    "  var f = document.form1;\r\n"
    "  if (f.username.value == \"\") { alert(\"用户名都没有，您怎么能找回您的密码呢？\"); f.username.focus(); "
    "return false; }\r\n"
    "  if (f.email.value == \"\") { alert(\"E-mail都没有，您怎么能找回您的密码呢？\"); f.email.focus(); "
    "return false; }\r\n"
    "  if (f.idcard.value == \"\") { alert(\"身份证号码都没有，您怎么能找回您的密码呢？\"); f.idcard.focus(); "
    "return false; }\r\n"
    "  if (f.name.value == \"\") { alert(\"姓名都没有，您怎么能找回您的密码呢？\"); f.name.focus(); "
    "return false; }\r\n"
    "  return true;\r\n"
    "}\r\n"
    "//-->\r\n"
    "</script>\r\n"
    "</head>\r\n"
    "<body oncontextmenu=\"return false\">\r\n"
    "<form name=\"form1\" method=\"post\" action=\"getpwd2.asp\" onsubmit=\"return form1_onsubmit()\">\r\n"
    "<table width=\"100%\" border=\"1\" align=\"center\" cellpadding=\"3\" cellspacing=\"0\" "
    "bordercolor=\"#C0C0C0\" style=\"border-collapse: collapse\">\r\n"
    "  <tr><td align=\"center\">忘记密码了？回答几个问题后就可以重新找回密码啦！</td></tr>\r\n"
    "  <tr><td align=\"center\">&nbsp;</td></tr>\r\n"
    "  <tr><td align=\"center\">用户名：<input type=\"text\" name=\"username\" size=\"30\"></td></tr>\r\n"
    "  <tr><td align=\"center\">电子邮件：<input type=\"text\" name=\"email\" size=\"32\"></td></tr>\r\n"
    "  <tr><td align=\"center\">身份证号码：<input type=\"text\" name=\"idcard\" size=\"36\"></td></tr>\r\n"
    "  <tr><td align=\"center\">您的真实姓名：<input type=\"text\" name=\"name\" size=\"36\"></td></tr>\r\n"
    "  <tr><td align=\"center\"><input type=\"submit\" name=\"submit\" value=\" 到下一步 \"></td></tr>\r\n"
    "</table>\r\n"
    "</form>\r\n"
    "</body>\r\n"
    "</html>\r\n";

// Keeps no fields of its own: what a visitor types goes straight from the browser to the next page
// and never passes through this class.
class Class129 : public Page {
 public:
  using Page::Page;

  // The form is a constant, so the output is the same whatever the request holds.
  void AspClassInit() override {
    fragment::conn(*this);
    Response.Write(kForm);
  }

  // Hands the page itself to the shared fragment, which works on whichever page it is given.
  void closedb() { fragment::closedb(*this); }
};

}  // namespace

// The login page opens this one as GetPWD.asp, from a button and from a text link, so a new name
// here needs both changed. The macro stands outside the unnamed namespace but inside tarvenix,
// where the class is still visible.
TARVENIX_PAGE("GetPWD", Class129);

}  // namespace tarvenix
