// The page `reg`: the first registration step's form, account name and
// password, posting to `regchk`. Fixed text, the same for every request.
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

// CheckForm stops at the first failed test. The length test also covers an empty password: "abcd"
// has 4 characters and is refused, "abcde" has 5 and goes on to the comparison with the repeated
// one. When all tests pass the function ends without a return value, and the form is still sent,
// because only a returned false cancels the click. The rules about forbidden characters are
// printed as a note for the visitor; this script tests the account name for emptiness alone. The
// length limits, 12 for the name and 40 for the password, equal those of the same two fields in
// the second step, so a value that fits here fits there too; change them together.
constexpr std::string_view kForm =
    "<html>\r\n"
    "<head>\r\n"
    "<meta http-equiv=\"Content-Language\" content=\"zh-cn\">\r\n"
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\r\n"
    "<title>用户注册-第一步</title>\r\n"
    "<link href=\"CSS.CSS\" rel=\"stylesheet\" type=\"text/css\">\r\n"
    "<style type=\"text/css\">\r\n"
    "<!--\r\n"
    "body { background-image: url(img/bg01.gif); }\r\n"
    "-->\r\n"
    "</style>\r\n"
    "</head>\r\n"
    "<script language=\"javascript\">\r\n"
    "function CheckForm()\r\n"
    "{\r\n"
    "  var f = document.thisForm;\r\n"
    "  if (f.username.value == \"\") { alert(\"用户名不能为空!\"); f.username.focus(); return false; }\r\n"
    "  if (f.password.value.length < 5) { alert(\"密码不能小于5位!\"); f.password.focus(); return false; }\r\n"
    "  if (f.password1.value == \"\") { alert(\"重复密码不能为空!\"); f.password1.focus(); return false; }\r\n"
    "  if (f.password1.value != f.password.value) { alert(\"两输入密码是否一致!\"); f.password1.focus(); "
    "return false; }\r\n"
    "}\r\n"
    "</script>\r\n"
    "<body topmargin=\"0\" leftmargin=\"0\">\r\n"
    "<table width=\"500\" height=\"100%\" border=\"0\" align=\"center\" cellpadding=\"0\" cellspacing=\"0\" "
    "bgcolor=\"#EEEEEE\">\r\n"
    "  <tr>\r\n"
    "    <td valign=\"top\"><br>\r\n"
    "    <form name=\"thisForm\" method=\"post\" action=\"regchk.asp\">\r\n"
    "    <table width=\"489\" border=\"0\" align=\"center\" cellpadding=\"0\" cellspacing=\"0\">\r\n"
    "      <tr><td width=\"16\">&nbsp;</td><td width=\"456\">&nbsp;</td><td width=\"17\">&nbsp;</td></tr>\r\n"
    "      <tr>\r\n"
    "        <td>&nbsp;</td>\r\n"
    "        <td bgcolor=\"#FFFFFF\"><table width=\"454\" border=\"1\" align=\"center\" cellpadding=\"3\" "
    "cellspacing=\"3\" bordercolor=\"#CCCCCC\">\r\n"
    "          <tr bgcolor=\"#F5F5F5\"><td><b>　　　　　　　注册第一步：</b></td></tr>\r\n"
    "          <tr bgcolor=\"#F5F5F5\"><td align=\"center\">登陆帐号：<input name=\"username\" type=\"text\" "
    "class=\"inputa\" maxlength=\"12\" size=\"20\"></td></tr>\r\n"
    "          <tr bgcolor=\"#F5F5F5\"><td align=\"center\">帐号密码：<input name=\"password\" type=\"password\" "
    "class=\"inputa\" maxlength=\"40\" size=\"20\"></td></tr>\r\n"
    "          <tr bgcolor=\"#F5F5F5\"><td align=\"center\">重复密码：<input name=\"password1\" type=\"password\" "
    "class=\"inputa\" maxlength=\"40\" size=\"20\"></td></tr>\r\n"
    "          <tr bgcolor=\"#F5F5F5\"><td>　　　　　　　　　　　　　　　　　　　　<input type=\"submit\" name=\"I2\" "
    "class=\"inputb\" value=\"下一步\" onclick=\"return CheckForm();\"></td></tr>\r\n"
    "          <tr bgcolor=\"#F5F5F5\"><td>&nbsp;</td></tr>\r\n"
    "          <tr bgcolor=\"#F5F5F5\"><td>说明：1)帐号不能包含下面的字符：&quot;'%#&amp;&lt;&gt;、中文以及空格等！</td></tr>\r\n"
    "          <tr bgcolor=\"#F5F5F5\"><td>2)请填写正确的资料，以便建立档案，注册姓名时可以用中文！</td></tr>\r\n"
    "        </table></td>\r\n"
    "        <td>&nbsp;</td>\r\n"
    "      </tr>\r\n"
    "      <tr><td>&nbsp;</td><td>&nbsp;</td><td>&nbsp;</td></tr>\r\n"
    "    </table>\r\n"
    "    </form></td>\r\n"
    "  </tr>\r\n"
    "</table>\r\n"
    "</body>\r\n"
    "</html>\r\n";

// Unlike the login and recovery pages, it runs no shared fragment and so needs neither the
// connection nor the settings. It has no closedb for the same reason.
class Class150 : public Page {
 public:
  using Page::Page;
  // A single write of the constant; nothing of the request is read, so nothing posted to this page
  // can appear in it.
  void AspClassInit() override { Response.Write(kForm); }
};

}  // namespace

// The login page leads here as reg.asp from its registration button and from a link in its notes,
// so the name has to stay in step with both.
TARVENIX_PAGE("reg", Class150);

}  // namespace tarvenix
