// The page `gmhb`: a member's order of virtual currency. The order form
// posts to gmhbchk for the pay link; below it the site's bank-transfer
// details for members who pay by remittance. It stores nothing.
#include <string>

#include "frame/fragments.h"
#include "includes/fragments.h"
#include "pages/payment/order_scripts.h"
#include "platform/settings/installation.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

constexpr std::string_view kHeadStart = R"(<html>
<head>
<meta http-equiv="Content-Type" content="text/html; charset=gb2312">
<title>用户管理</title>
<link href="css.CSS" rel="stylesheet" type="text/css">
<style type="text/css">
<!--
.style5 {color: #DB0000; font-weight: bold}
.style6 {color: #DB0000}
-->
</style>
)";

constexpr std::string_view kLayout = R"(</head>
<body topmargin="0" leftmargin="0">
<div align="center">
<table width="760" height="423" border="0" align="center" cellpadding="0" cellspacing="0" bgcolor="#FFFFFF" style="border-collapse: collapse">
  <tr>
    <td width="214" height="351" valign="top" background="img/gggbg.jpg" align="center">
)";

constexpr std::string_view kBoxesStart = R"(　</td>
    <td width="542" valign="top" align="right" bgcolor="#FFFFFF"><table width="542" border="0" cellspacing="0" cellpadding="0">
      <tr>
        <td height="25" bgcolor="#FAFAFA">　<span class="style5">购买货币：</span></td>
      </tr>
      <tr>
        <td height="1" bgcolor="#CCCCCC"></td>
      </tr>
      <tr>
        <td height="50">你的帐号为：<font color="#0000FF"><b>)";

constexpr std::string_view kFormBox = R"(</b></font><br>
        请在“<a href="user.asp"><font color="#0000FF">我的状态</font></a>”里查看你的邮件地址是否正确，我们将把支付卡通过邮件发送给你！<br></td>
      </tr>
      <tr>
        <td height="25" bgcolor="#F2F2F2"> 　<b>在线银行支付：</b></td>
      </tr>
      <tr>
        <td height="1" bgcolor="#CCCCCC"></td>
      </tr>
      <form name="alipayment" method="POST" action="gmhbchk.asp" onSubmit="return CheckForm();">
      <tr>
        <td><table width="99%" border="0" align="center" cellpadding="0" cellspacing="0" bgcolor="#CCCCCC">
          <tr>
            <td><table width="100%" height="137" border="0" cellpadding="6" cellspacing="1" style="font-size:9pt">
              <tr class="tdbg">
                <td width="16%" bgcolor="#F8F8F8">订单号码：</td>
                <td bgcolor="#FFFFFF"><input type="text" name="aliorder" size="20">（必填）</td>
              </tr>
              <tr class="tdbg">
                <td width="16%" bgcolor="#F8F8F8">收 货 人：</td>
                <td bgcolor="#FFFFFF"><input type="text" name="aliname" class="form" size="20">（必填）</td>
              </tr>
              <tr class="tdbg">
                <td width="16%" bgcolor="#F8F8F8">付款金额：</td>
                <td bgcolor="#FFFFFF"><input type="text" name="alimoney" class="form" size="20" maxlength="10" )";

constexpr std::string_view kFormRest = R"(>元（必填，格式：<span class="style6">300.00</span>）</td>
              </tr>
              <tr class="tdbg">
                <td width="16%" bgcolor="#F8F8F8">收货地址：</td>
                <td bgcolor="#FFFFFF"><input type="text" name="aliaddress" size="45">（必填）</td>
              </tr>
              <tr class="tdbg">
                <td width="16%" bgcolor="#F8F8F8">联系电话：</td>
                <td bgcolor="#FFFFFF"><input type="text" name="aliPhone" class="form" size="20">（必填）</td>
              </tr>
              <tr class="tdbg">
                <td width="16%" bgcolor="#F8F8F8">邮政编码：</td>
                <td bgcolor="#FFFFFF"><input type="text" name="aliZipCode" size="20">（必填）</td>
              </tr>
              <tr class="tdbg">
                <td width="16%" bgcolor="#F8F8F8">手机号码：</td>
                <td bgcolor="#FFFFFF"><input type="text" name="alimob" size="20">（11位手机号码）</td>
              </tr>
              <tr class="tdbg">
                <td width="16%" bgcolor="#F8F8F8">客户留言：</td>
                <td bgcolor="#FFFFFF"><textarea name="alibody" cols="50" rows="3"></textarea><br>（如QQ、MSN、信箱等联系方式；50汉字以内）</td>
              </tr>
              <tr class="tdbg">
                <td colspan="2" align="center" bgcolor="#FFFFFF"><input type="submit" name="nextstep" value="确认订单 &gt;&gt;" class="inputb">&nbsp;&nbsp;&nbsp;<input type="reset" name="reset" value="重新填写信息" class="inputb"></td>
              </tr>
            </table></td>
          </tr>
        </table>
        <p></p></td>
      </tr>
      </form>
      <tr>
        <td height="25" bgcolor="#F2F2F2"> 　<b>银行汇款：</b></td>
      </tr>
      <tr>
        <td height="1" bgcolor="#CCCCCC"></td>
      </tr>
      <tr>
        <td><table width="96%" border="0" align="center" cellpadding="0" cellspacing="0">
          <tr>
            <td>)";

constexpr std::string_view kBoxesEnd = R"(</td>
          </tr>
        </table>
        <p></p></td>
      </tr>
    </table></td>
    <td width="4" bgcolor="#e6e6e6"></td>
  </tr>
  <tr>
    <td width="760" height="26" colspan="3">
)";

constexpr std::string_view kLayoutEnd = R"(
</td>
  </tr>
</table>
</div>
)";

class GmhbPage : public Page {
 public:
  using Page::Page;

  // The connection and the menu's record set stay open until the page
  // object is released with the request.
  void AspClassInit() override {
    fragment::conn(*this);
    fragment::TOP1(*this);
    fragment::usercookies(*this);
    Response.Write(std::string(kHeadStart) + std::string(payment::kCheckFormScript));
    Response.Write(kLayout);
    fragment::userleft(*this);
    Response.Write(std::string(kBoxesStart) + HtmlEncode(Request.Cookies("dick", "username")) + std::string(kFormBox) +
                   std::string(payment::kAmountMask) + std::string(kFormRest) +
                   Installation().Get("BankTransferDetails") + std::string(kBoxesEnd));
    fragment::end(*this);
    Response.Write(std::string(kLayoutEnd) + std::string(payment::kRegInputScript) + "</body>\r\n</html>\r\n");
  }

  void closedb() { fragment::closedb(*this); }
};

}  // namespace

TARVENIX_PAGE("gmhb", GmhbPage);

}  // namespace tarvenix
