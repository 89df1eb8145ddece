// The page `usersdeditzl`: the member's shop name and introduction in a
// form that posts to usersdeditzlchk. Only reads.
#include <string>
#include <string_view>

#include "frame/fragments.h"
#include "includes/fragments.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

// Ends inside the left-hand cell, which the userleft fragment then fills. The script's
// textLimitCheck writes its count into the element with the id messageCount, which the form below
// creates, so the two names must stay the same. With a limit of 650, a text of 660 characters is
// cut to 650 after the alert.
constexpr std::string_view kHead = R"(<html>
<head>
<meta http-equiv="Content-Type" content="text/html; charset=gb2312">
<title>修改资料</title>
<link href="CSS.CSS" rel="stylesheet" type="text/css">
<meta http-equiv="Content-Language" content="zh-cn">
<link rel="stylesheet" type="text/css" href="../1.CSS">
<style type="text/css">
<!--
.style5 {color: #DB0000; font-weight: bold}
.style6 {color: #DB0000}
-->
</style>
<script language="JavaScript">
function textLimitCheck(thisArea, maxLength){
  if (thisArea.value.length > maxLength){
    alert(maxLength + ' 个字限制. \r超出的将自动去除.');
    thisArea.value = thisArea.value.substring(0, maxLength);
    thisArea.focus();
  }
  messageCount.innerText = thisArea.value.length;
}
</script>
</head>
<body background="img/bg1.gif" leftmargin="0" topmargin="0">
<div align="center">
<table width="760" height="426" border="0" cellpadding="0" cellspacing="0">
  <tr>
    <td width="214" height="354" valign="top" background="image/bg.gif" bgcolor="#FFFFFF">
)";

// Begins by closing the left-hand cell and ends inside an open one. Either the error message lands
// there, or the form's first write closes it.
constexpr std::string_view kFormStart = R"(
    </td>
    <td width="542" height="354" valign="top" bgcolor="#FFFFFF">
    <table width="100%" border="0" cellspacing="0" cellpadding="0">
      <tr>
        <td height="25" bgcolor="#FAFAFA"><span class="style5">　修改用户资料：</span></td>
      </tr>
      <tr>
        <td height="1" bgcolor="#CCCCCC">)";

// Closes the bottom cell spanning three columns, which the form's last lines open for the footer.
constexpr std::string_view kTail = R"(
</td>
  </tr>
</table>
</div>
</body>
</html>
)";

// The page is pieced together from fragments that each leave a cell open for the next, so the
// order of the writes in AspClassInit is also the nesting of its tables.
class Class183 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::conn(*this);
    fragment::TOP1(*this);
    fragment::usercookies(*this);
    Response.Write(kHead);
    fragment::userleft(*this);
    Response.Write(kFormStart);

    // The member is named by the cookie, not by a form or query field. The page usersdeditzlchk
    // reads the same cookie value, so the form shows the row that the post will update.
    username = Request.Cookies("dick", "username");
    Rs = Recordset();
    sql = "select sdname, sdjj from [user] where username = ?";
    // The name is bound to the ? and never becomes part of the SQL text. One row is read once, so
    // a forward-only, read-only recordset is enough.
    Rs.Open(sql, conn, adOpenForwardOnly, adLockReadOnly, {username});
    // The row is not tested again further down, so this branch relies on Response.End to stop the
    // page before the fields are read.
    if (Rs.Eof()) {
      // The row went between the menu's read and this one.
      Response.Write("<br>");
      Response.Write("<li>参数错误！");
      Response.End();
    }
    // The field names sdname and sdjj are the ones usersdeditzlchk reads. Both stored values are
    // escaped, so a quote cannot end the value attribute and a tag cannot end the textarea.
    Response.Write(
        "</td>\r\n      </tr>\r\n    </table>\r\n"
        "    <form name=\"thisForm\" method=\"POST\" action=\"usersdeditzlchk.asp\">\r\n"
        "    <table width=\"500\" border=\"0\" align=\"center\" cellpadding=\"0\" cellspacing=\"0\">\r\n"
        "      <tr><td height=\"10\" colspan=\"2\"></td></tr>\r\n"
        "      <tr>\r\n        <td width=\"70\" height=\"30\" align=\"right\" nowrap>店铺名称：</td>\r\n"
        "        <td width=\"384\"><input name=\"sdname\" type=\"text\" class=\"inputa\" size=\"40\" value=\"" +
        HtmlEncode(Rs("sdname").Text()) +
        "\"></td>\r\n      </tr>\r\n"
        "      <tr>\r\n        <td width=\"70\" align=\"right\" valign=\"top\" nowrap>店铺简介：</td>\r\n"
        "        <td width=\"384\"><textarea name=\"sdjj\" cols=\"60\" rows=\"26\" "
        "onKeyUp=\"textLimitCheck(this, 650);\">" +
        HtmlEncode(Rs("sdjj").Text()) +
        "</textarea><br>\r\n限 10-650 个字符 已输入 <font color=\"#CC0000\"><span id=\"messageCount\">0</span></font> 个字"
        "</td>\r\n      </tr>\r\n"
        "      <tr>\r\n        <td height=\"30\" align=\"center\"><input type=\"submit\" name=\"I4\" value=\"提交修改\" "
        "class=\"inputb\"></td>\r\n"
        "        <td height=\"30\" align=\"center\"><input type=\"reset\" name=\"I5\" value=\"取消修改\" "
        "class=\"inputb\"></td>\r\n      </tr>\r\n"
        "      <tr><td height=\"10\" colspan=\"2\"></td></tr>\r\n"
        "    </table>\r\n    </form></td>\r\n"
        "    <td width=\"4\" bgcolor=\"#e6e6e6\"></td>\r\n  </tr>\r\n  <tr>\r\n    <td height=\"26\" colspan=\"3\">\r\n");
    // The recordset can be closed only now, because the form text above reads its fields. It is
    // let go before closedb, and the footer is written after that.
    Rs.Close();
    Rs = Recordset();
    closedb();
    fragment::end(*this);
    Response.Write(kTail);
  }

  void closedb() { fragment::closedb(*this); }
};

}  // namespace

TARVENIX_PAGE("usersdeditzl", Class183);

}  // namespace tarvenix
