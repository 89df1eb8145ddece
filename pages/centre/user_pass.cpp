// The page `user_pass`: the form in which a member changes the password
// (the old one once, the new one twice), posted to user_passchk.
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
<meta http-equiv="Content-Language" content="zh-cn">
<title>修改资料</title>
<link href="css.CSS" rel="stylesheet" type="text/css">
<link href="../1.CSS" rel="stylesheet" type="text/css">
<style type="text/css">
<!--
.style1 {color: #D30000}
.style5 {color: #DB0000; font-weight: bold}
-->
</style>
</head>
<body>
<div align="center">
<center>
<table width="760" border="0" cellspacing="0" cellpadding="0">
  <tr>
    <td width="214" valign="top" background="img/gggbg.jpg">
)";

constexpr std::string_view kForm = R"(
    </td>
    <td width="542" valign="top"><form method="POST" action="user_passchk.asp">
    <table width="100%" border="0" cellspacing="0" cellpadding="0">
      <tr>
        <td height="25" colspan="2" bgcolor="#F2F2F2"><span class="style5">　用户密码修改：</span></td>
      </tr>
      <tr>
        <td height="1" colspan="2" bgcolor="#CCCCCC"></td>
      </tr>
      <tr>
        <td height="10" colspan="2"></td>
      </tr>
      <tr>
        <td width="35%" height="26" align="right">输入原密码：</td>
        <td width="65%"><input type="password" name="pass1" size="20" class="inputa"></td>
      </tr>
      <tr>
        <td height="26" align="right">输入新密码：</td>
        <td><input type="password" name="pass2" size="20" class="inputa"></td>
      </tr>
      <tr>
        <td height="26" align="right">确认新密码：</td>
        <td><input type="password" name="pass3" size="20" class="inputa"></td>
      </tr>
      <tr>
        <td height="10" colspan="2"></td>
      </tr>
      <tr>
        <td height="30" align="right"><input type="submit" value="提交修改" name="B1" class="inputb"></td>
        <td height="30">&nbsp;&nbsp;<input type="reset" value="取消修改" name="B2" id="B2" class="inputb"></td>
      </tr>
      <tr>
        <td height="10" colspan="2"></td>
      </tr>
      <tr>
        <td colspan="2" align="center">请填写正确的旧密码，否则你的密码将<span class="style1">无法修改</span>！</td>
      </tr>
      <tr>
        <td colspan="2" align="center">邮件地址输入之后请不要随便更改，否则<span class="style1">无法发送</span>正确的邮件！</td>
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

class Class185 : public Page {
 public:
  using Page::Page;

  // The connection and the menu's record set stay open until the page
  // object is released with the request.
  void AspClassInit() override {
    fragment::conn(*this);
    fragment::TOP1(*this);
    fragment::usercookies(*this);
    Response.Write(kHead);
    fragment::userleft(*this);
    Response.Write(kForm);
    fragment::end(*this);
    Response.Write(kTail);
  }

  void closedb() { fragment::closedb(*this); }
};

}  // namespace

TARVENIX_PAGE("user_pass", Class185);

}  // namespace tarvenix
