// The page `usereditzl`: the member's personal data in a form that posts to
// usereditzlchk, which makes every check. Changes nothing.
#include <string>
#include <string_view>

#include "frame/fragments.h"
#include "includes/fragments.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

constexpr std::string_view kHead = R"(<html>
<head>
<meta http-equiv="Content-Type" content="text/html; charset=gb2312">
<title>修改资料</title>
<link href="CSS.CSS" rel="stylesheet" type="text/css">
<style type="text/css">
<!--
.style1 {color: #D30000; font-weight: bold}
.style2 {color: #D30000}
-->
</style>
</head>
<body topmargin="0" leftmargin="0">
<div align="center">
<center>
<table width="760" border="0" cellspacing="0" cellpadding="0">
  <tr>
    <td width="214" valign="top" background="img/gggbg.jpg">
)";

constexpr std::string_view kFormStart = R"(
    </td>
    <td width="542" valign="top"><form name="thisForm" method="POST" action="usereditzlchk.asp">
    <table width="100%" border="0" cellspacing="0" cellpadding="0">
      <tr>
        <td height="25" colspan="2" bgcolor="#F2F2F2"><span class="style1">　修改用户资料：</span></td>
      </tr>
)";

constexpr std::string_view kFormEnd = R"(      <tr>
        <td height="30" align="right"><input type="submit" value="提交修改" name="I4"></td>
        <td height="30" align="left">&nbsp;&nbsp;<input type="reset" value="取消修改" name="I5" id="I5"></td>
      </tr>
      <tr>
        <td height="10" colspan="2"></td>
      </tr>
      <tr>
        <td colspan="2" align="center">请填写正确的邮件地址，否则你的邮件将<span class="style2">无法达到</span>！</td>
      </tr>
    </table>
    </form></td>
    <td width="4" bgcolor="#e6e6e6"></td>
  </tr>
  <tr>
    <td colspan="3">
)";

constexpr std::string_view kTail = R"(
</td>
</tr>
</table>
</center>
</div>
</body>
</html>
)";

// One labelled row of the form.
std::string Row(std::string_view label, const std::string& control) {
  return "      <tr>\n        <td width=\"30%\" height=\"26\" align=\"right\">" + std::string(label) +
         "</td>\n        <td width=\"70%\">" + control + "</td>\n      </tr>\n";
}

class Class177 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::conn(*this);
    fragment::TOP1(*this);
    fragment::usercookies(*this);
    Response.Write(kHead);
    fragment::userleft(*this);
    Response.Write(kFormStart);

    Rs = Recordset();
    sql = "select name, email, idcard, Sex, dianhua, youbian, dizhi from [user] where username = ?";
    Rs.Open(sql, conn, adOpenKeyset, adLockReadOnly, {Request.Cookies("dick", "username")});
    if (Rs.Eof()) {
      // The row went between the menu's read and this one.
      Response.Write("<br>");
      Response.Write("<li>参数错误！");
      Response.End();
    }
    std::string rows;
    rows += Row("真实姓名：", TextInput("name", 24, 12));
    rows += Row("邮件地址：", TextInput("email", 24, 50));
    rows += Row("身 份 证：", TextInput("idcard", 24, 20));
    rows += Row("您的性别：", SexList());
    rows += Row("联系电话：", TextInput("dianhua", 24, 30));
    rows += Row("邮政编码：", TextInput("youbian", 12, 6));
    rows += Row("通信地址：", TextInput("dizhi", 58, 50));
    Response.Write(rows);
    Response.Write(kFormEnd);

    Rs.Close();
    Rs = Recordset();
    closedb();
    fragment::end(*this);
    Response.Write(kTail);
  }

  void closedb() { fragment::closedb(*this); }

 private:
  // A text input holding the stored value whole (the field's maxlength binds
  // only what the member types).
  std::string TextInput(std::string_view field, int size, int maxlength) const {
    return "<input type=\"text\" name=\"" + std::string(field) + "\" size=\"" + std::to_string(size) +
           "\" maxlength=\"" + std::to_string(maxlength) + "\" value=\"" + HtmlEncode(Rs(field).Text()) + "\">";
  }

  // Each option is marked on its own value; a null or other Sex marks none.
  std::string SexList() const {
    const Variant& sex = Rs("Sex");
    return std::string("<select name=\"Sex\" id=\"ctlSex\">") + "<option value=\"1\"" +
           (sex == Variant(1) ? " selected" : "") + ">男</option>" + "<option value=\"0\"" +
           (sex == Variant(0) ? " selected" : "") + ">女</option></select>";
  }
};

}  // namespace

TARVENIX_PAGE("usereditzl", Class177);

}  // namespace tarvenix
