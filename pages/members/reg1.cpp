// The fragment and page `reg1`: the step-2 registration form, posting the
// account and the personal data to `regchk_2`.
#include "pages/members/reg1.h"

#include <string>

#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

// Dark lines at the top and left with white ones at the bottom and right make a field look sunken.
// The text is placed inside a double-quoted style attribute, so it must not contain a double
// quote.
constexpr std::string_view kFieldStyle =
    "background-color: #eeeeee; border-top: 1px solid #a2a2a2; border-left: 1px solid #a2a2a2; "
    "border-bottom: 1px solid #ffffff; border-right: 1px solid #ffffff; color: #333333; "
    "font-size: 9pt; height: 19px";
// The same colours with the sides swapped, which makes the button look raised. The rule about
// double quotes holds here as well.
constexpr std::string_view kButtonStyle =
    "background-color: #eeeeee; border-top: 1px solid #ffffff; border-left: 1px solid #ffffff; "
    "border-bottom: 1px solid #a2a2a2; border-right: 1px solid #a2a2a2; color: #333333; "
    "font-size: 9pt; height: 19px";

// Ends inside the open table, after its heading row, so that AppendRow can add rows of two cells;
// the heading spans both. CheckForm finds the inputs by name, and those names must match the ones
// reg1 passes to Input. An empty account name or password is reported as a parameter error rather
// than a missing entry. The email and the sex are not tested, so an empty email is sent on. As in
// the first step, passing all tests returns nothing, which lets the form go.
constexpr std::string_view kHead =
    "<html>\r\n"
    "<head>\r\n"
    "<meta http-equiv=\"Content-Language\" content=\"zh-cn\">\r\n"
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\r\n"
    "<title>用户注册-第二步</title>\r\n"
    "<link href=\"CSS.CSS\" rel=\"stylesheet\" type=\"text/css\">\r\n"
    "</head>\r\n"
    "<script language=\"javascript\">\r\n"
    "function CheckForm()\r\n"
    "{\r\n"
    "  var f = document.thisForm;\r\n"
    "  if (f.username.value == \"\") { alert(\"参数错误!\"); f.username.focus(); return false; }\r\n"
    "  if (f.password.value == \"\") { alert(\"参数错误!\"); f.password.focus(); return false; }\r\n"
    "  if (f.name.value == \"\") { alert(\"真实姓名没有填写!\"); f.name.focus(); return false; }\r\n"
    "  if (f.idcard.value == \"\") { alert(\"身份证号码没有填写!\"); f.idcard.focus(); return false; }\r\n"
    "  if (f.dianhua.value == \"\") { alert(\"联系电话没有填写!\"); f.dianhua.focus(); return false; }\r\n"
    "  if (f.youbian.value == \"\") { alert(\"邮政编码没有填写!\"); f.youbian.focus(); return false; }\r\n"
    "  if (f.qq.value == \"\") { alert(\"QQ号码没有填写,如果没有请用0代替!\"); f.qq.focus(); return false; }\r\n"
    "  if (f.dizhi.value == \"\") { alert(\"通信地址没有填写!\"); f.dizhi.focus(); return false; }\r\n"
    "}\r\n"
    "</script>\r\n"
    "<body topmargin=\"0\" leftmargin=\"0\">\r\n"
    "<table width=\"500\" border=\"0\" align=\"center\" cellpadding=\"0\" cellspacing=\"0\" bgcolor=\"#EEEEEE\">\r\n"
    "  <tr>\r\n"
    "    <td><form name=\"thisForm\" method=\"post\" action=\"regchk_2.asp\">\r\n"
    "    <table width=\"489\" border=\"0\" align=\"center\" cellpadding=\"0\" cellspacing=\"0\">\r\n"
    "      <tr><td width=\"16\">&nbsp;</td><td width=\"456\">&nbsp;</td><td width=\"17\">&nbsp;</td></tr>\r\n"
    "      <tr>\r\n"
    "        <td>&nbsp;</td>\r\n"
    "        <td><table width=\"454\" height=\"435\" border=\"1\" align=\"center\" cellpadding=\"3\" "
    "cellspacing=\"3\" bordercolor=\"#CCCCCC\" bgcolor=\"#F5F5F5\">\r\n"
    "          <tr><td colspan=\"2\"><b>注册第二步 ：</b></td></tr>\r\n";

// Closes, from the inside out, what kHead left open: the inner table, its cell and row, the middle
// table, the form and the outer table. Its note rows span the two columns that AppendRow fills.
constexpr std::string_view kTail =
    "          <tr><td colspan=\"2\">&nbsp;</td></tr>\r\n"
    "          <tr><td colspan=\"2\">说明：1)请填写正确的资料建立档案，注册姓名时可以用中文！</td></tr>\r\n"
    "          <tr><td colspan=\"2\">2)注册完完后直接登录，享受会员服务！</td></tr>\r\n"
    "        </table></td>\r\n"
    "        <td>&nbsp;</td>\r\n"
    "      </tr>\r\n"
    "    </table>\r\n"
    "    </form></td>\r\n"
    "  </tr>\r\n"
    "</table>\r\n"
    "</body>\r\n"
    "</html>\r\n";

// Label and control are added as markup, without encoding, since callers pass tags and entities
// such as the blank label of the button row. Text from a request has to be encoded before it gets
// here, as Input does.
void AppendRow(std::string& out, std::string_view label, std::string_view control) {
  out += "          <tr><td width=\"30%\" align=\"right\">";
  out += label;
  out += "</td><td>";
  out += control;
  out += "</td></tr>\r\n";
}

// Returns one complete input tag. Type and name are inserted as they are and must be plain
// literals; only the value is encoded. With maxlength 6, size 12 and an empty value, as for the
// postal code, the tag carries both numbers and the style but no value attribute.
std::string Input(std::string_view type, std::string_view name, int maxlength, int size, std::string_view value) {
  std::string input = "<input type=\"" + std::string(type) + "\" name=\"" + std::string(name) + "\" maxlength=\"" +
                      std::to_string(maxlength) + "\" size=\"" + std::to_string(size) + "\"";
  // Encoding keeps a quote in the value from ending the attribute early.
  if (!value.empty()) input += " value=\"" + HtmlEncode(value) + "\"";
  input += " style=\"" + std::string(kFieldStyle) + "\">";
  return input;
}

}  // namespace

namespace fragment {

// Collects the whole page in one string and writes it once. A caller's account name and password
// fill the first two fields, so this form posts them again together with the personal data; empty
// arguments leave those fields blank. It stands outside the unnamed namespace so that other pages
// can call it.
void reg1(Page& page, std::string_view username, std::string_view password) {
  std::string out(kHead);
  AppendRow(out, "用户名：", Input("text", "username", 12, 24, username));
  AppendRow(out, "密码：", Input("password", "password", 40, 24, password));
  AppendRow(out, "真实姓名：", Input("text", "name", 12, 24, ""));
  AppendRow(out, "身份证：", Input("text", "idcard", 20, 24, ""));
  // Has no blank choice: 1 is preselected and 0 is the other value, so CheckForm needs no test for
  // it.
  AppendRow(out, "性别：",
            "<select name=\"Sex\" id=\"ctlSex\"><option value=\"1\" selected>男</option>"
            "<option value=\"0\">女</option></select>");
  AppendRow(out, "联系电话：", Input("text", "dianhua", 30, 24, ""));
  AppendRow(out, "邮政编码：", Input("text", "youbian", 6, 12, ""));
  AppendRow(out, "email：", Input("text", "email", 255, 20, ""));
  AppendRow(out, "QQ号码：", Input("text", "qq", 255, 20, ""));
  AppendRow(out, "通信地址：", Input("text", "dizhi", 50, 37, ""));
  // The click handler has to return CheckForm's result, or a failed test would show its alert and
  // the form would be sent all the same.
  AppendRow(out, "&nbsp;",
            "<input type=\"submit\" name=\"I4\" value=\"下一步\" onclick=\"return CheckForm();\" style=\"" +
                std::string(kButtonStyle) + "\">");
  out += kTail;
  page.Response.Write(out);
}

}  // namespace fragment

namespace {

// The page form of the fragment, for a request that comes straight to `reg1`.
class Class151 : public Page {
 public:
  using Page::Page;
  // With no account handed over, the first two fields start blank, and CheckForm holds the form
  // back until the visitor fills them in.
  void AspClassInit() override { fragment::reg1(*this, "", ""); }
};

}  // namespace

TARVENIX_PAGE("reg1", Class151);

}  // namespace tarvenix
