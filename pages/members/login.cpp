// The page `login`: the member login form between the main header and the
// footer, with links to registration, password recovery and help.
#include <string>

#include "frame/fragments.h"
#include "frame/popups.h"
#include "includes/fragments.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

// Passed to frame::PopupButton for the button that opens GetPWD.asp. A row added to that form may
// need a larger value here.
constexpr int kRecoveryPopupHeight = 280;
constexpr int kHelpPopupHeight = 328;

// Continues the head that AspClassInit has opened and closes it, then stops in the middle of a
// table, right after its opening tag, so that the row of popup buttons can follow. The input names
// username and password are what `loginchk` reads. CheckForm hangs on the submit button's click,
// not on the form's submit event, and tests for exactly empty values only.
constexpr std::string_view kStyleAndCheck =
    "<link href=\"css.CSS\" rel=\"stylesheet\" type=\"text/css\">\r\n"
    "<style type=\"text/css\">\r\n"
    "<!--\r\n"
    "a.a1:link, a.a1:visited, a.a1:hover, a.a1:active { color: #FFFF00; text-decoration: none; }\r\n"
    ".style1 {color: #DB0000}\r\n"
    "-->\r\n"
    "</style>\r\n"
    "</head>\r\n"
    "<script language=\"javascript\">\r\n"
    "function CheckForm()\r\n"
    "{\r\n"
    "  if (document.thisForm.username.value == \"\") { alert(\"用户名不能为空!\"); "
    "document.thisForm.username.focus(); return false; }\r\n"
    "  if (document.thisForm.password.value == \"\") { alert(\"密码不能为空!\"); "
    "document.thisForm.password.focus(); return false; }\r\n"
    "  return true;\r\n"
    "}\r\n"
    "</script>\r\n"
    "<body>\r\n"
    "<table width=\"760\" border=\"0\" align=\"center\" cellpadding=\"0\" cellspacing=\"0\" bgcolor=\"#FFFFFF\">\r\n"
    "  <tr><td colspan=\"3\" height=\"4\" bgcolor=\"#e6e6e6\"></td></tr>\r\n"
    "  <tr>\r\n"
    "    <td width=\"4\" bgcolor=\"#e6e6e6\"></td>\r\n"
    "    <td align=\"center\"><table width=\"600\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">\r\n"
    "      <tr><td colspan=\"2\" height=\"1\"></td></tr>\r\n"
    "      <tr><td colspan=\"2\" height=\"30\">&nbsp;</td></tr>\r\n"
    "      <tr><td colspan=\"2\"><img src=\"img/login.jpg\" width=\"171\" height=\"56\"></td></tr>\r\n"
    "      <tr>\r\n"
    "        <td width=\"200\" valign=\"top\">\r\n"
    "          <form name=\"thisForm\" id=\"f1\" method=\"post\" action=\"loginchk.asp\">\r\n"
    "          <table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"3\">\r\n"
    "            <tr><td>登陆帐号：<input name=\"username\" type=\"text\" maxlength=\"20\" size=\"15\"></td></tr>\r\n"
    "            <tr><td>登陆密码：<input name=\"password\" type=\"password\" maxlength=\"40\" size=\"15\"></td></tr>\r\n"
    "            <tr><td><input type=\"button\" class=\"inputb\" value=\"免费注册\" "
    "onClick=\"window.open('reg.asp')\"> <input type=\"submit\" name=\"I2\" class=\"inputb\" value=\"用户登陆\" "
    "onClick=\"return CheckForm();\"></td></tr>\r\n"
    "          </table>\r\n"
    "          </form>\r\n"
    "          <table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"3\">\r\n";

// Starts with a spacer row in the table left open by kStyleAndCheck, then closes that table and
// the left cell before it opens the right one. Its last closing tags match the cells, rows and
// tables opened there, so a level added or removed in one constant must be balanced in the other.
constexpr std::string_view kNotes =
    "            <tr><td>&nbsp;</td></tr>\r\n"
    "          </table>\r\n"
    "        </td>\r\n"
    "        <td width=\"400\" valign=\"top\"><table width=\"372\" border=\"0\" cellspacing=\"0\" "
    "cellpadding=\"4\">\r\n"
    "          <tr><td><img src=\"images/form2_r3_c3.gif\" width=\"9\" height=\"9\"> 您只需<a href=\"reg.asp\" "
    "class=\"a1\"><font color=\"#C95100\">免费注册</font></a>一次，就可以使用我们的VIP服务了。</td></tr>\r\n"
    "          <tr><td><img src=\"images/form2_r3_c3.gif\" width=\"9\" height=\"9\"> 若您忘记了密码，<a "
    "href=\"GetPWD.asp\" class=\"a1\"><font color=\"#C95100\">可点此找回密码</font></a>。</td></tr>\r\n"
    "          <tr><td><img src=\"images/form2_r3_c3.gif\" width=\"9\" height=\"9\"> 在没有特别说明时，我们的服务是"
    "<font color=\"#C95100\">免费的</font>，请放心使用。</td></tr>\r\n"
    "          <tr><td><img src=\"images/form2_r3_c3.gif\" width=\"9\" height=\"9\"> VIP服务是使用<font "
    "color=\"#C95100\">虚拟币</font>做为支付手段的，购买<font color=\"#C95100\">虚拟币</font>"
    "后，你可以在本站任何地方进行消费。</td></tr>\r\n"
    "        </table></td>\r\n"
    "      </tr>\r\n"
    "      <tr><td colspan=\"2\" height=\"26\">&nbsp;</td></tr>\r\n"
    "    </table></td>\r\n"
    "    <td width=\"4\" bgcolor=\"#e6e6e6\"></td>\r\n"
    "  </tr>\r\n"
    "</table>\r\n"
    "</body>\r\n"
    "</html>\r\n";

// Has no fields: each request builds the page anew from the two constants, the site settings and
// the shared fragments.
class Class143 : public Page {
 public:
  using Page::Page;

  // The pieces are fragments of one document, so the order of the writes is the order of the
  // markup: header, head with title, styles and form, button row, notes, footer. Swapping two of
  // them would put rows outside their table.
  void AspClassInit() override {
    fragment::conn(*this);
    fragment::top(*this);
    // Built per request because the title comes from the settings. It is encoded, so that a
    // character such as an ampersand or an angle bracket in it shows as text and cannot break the
    // head. The head stays open here; kStyleAndCheck closes it.
    Response.Write(
        "<html>\r\n"
        "<head>\r\n"
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\r\n"
        "<title>" +
        HtmlEncode(settings.title) + "-用户登陆</title>\r\n");
    Response.Write(kStyleAndCheck);
    // One table row, valid only between the two constants: the table it belongs to is opened at
    // the end of the first and closed near the start of the second.
    Response.Write("            <tr><td>" + frame::PopupButton("密码找回", "GetPWD.asp", kRecoveryPopupHeight) + " " +
                   frame::PopupButton("查看帮助", "help.asp", kHelpPopupHeight) + "</td></tr>\r\n");
    Response.Write(kNotes);
    // Runs after kNotes has ended the document, so the footer's output follows the closing html
    // tag.
    fragment::end(*this);
  }

  void closedb() { fragment::closedb(*this); }
};

}  // namespace

TARVENIX_PAGE("login", Class143);

}  // namespace tarvenix
