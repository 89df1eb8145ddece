// The page `gmhbchk`: a member's currency order shown back with the signed
// pay button of the outside service, a form that carries the order number
// and the amount on to the payment confirmation user_qr, and the site's
// bank-transfer details. It stores nothing.
#include <string>

#include "frame/fragments.h"
#include "includes/fragments.h"
#include "payment/alipay.h"
#include "payment/pay_button.h"
#include "platform/settings/installation.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

constexpr std::string_view kHead = R"(<html>
<head>
<meta http-equiv="Content-Type" content="text/html; charset=gb2312">
<title>用户管理</title>
<link href="CSS.CSS" rel="stylesheet" type="text/css">
<style type="text/css">
<!--
.style5 {color: #DB0000; font-weight: bold}
-->
</style>
</head>
<body topmargin="0" leftmargin="0">
<div align="center">
<table width="760" border="0" align="center" cellpadding="0" cellspacing="0" bgcolor="#FFFFFF" style="border-collapse: collapse">
  <tr>
    <td width="214" valign="top" background="img/gggbg.jpg" align="center">
)";

constexpr std::string_view kBoxStart = R"(</td>
    <td width="542" valign="top" bgcolor="#FFFFFF"><table width="542" border="0" cellspacing="0" cellpadding="0">
      <tr>
        <td height="25" bgcolor="#FAFAFA"><span class="style5">　购买货币：</span></td>
      </tr>
      <tr>
        <td height="1" bgcolor="#CCCCCC"></td>
      </tr>
      <tr>
        <td height="50">你的帐号为：<font color="#0000FF"><b>)";

constexpr std::string_view kFormStart = R"(</b></font><br>
        请在“<a href="user.asp"><font color="#0000FF">我的状态</font></a>”里查看你的邮件地址是否正确，我们将把支付卡通过邮件发送给你！<br></td>
      </tr>
      <tr>
        <td height="25" bgcolor="#F2F2F2"> 　<b>在线银行支付：</b></td>
      </tr>
      <tr>
        <td height="1" bgcolor="#CCCCCC"></td>
      </tr>
      <tr>
        <td><form name="alipayment" method="post" action="user_qr.asp">
        <table width="99%" border="0" align="center" cellpadding="6" cellspacing="1" bgcolor="#CCCCCC" style="font-size:9pt">
)";

constexpr std::string_view kBankStart = R"(        </table>
        </form></td>
      </tr>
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

constexpr std::string_view kBoxEnd = R"(</td>
          </tr>
        </table>
        <p></p></td>
      </tr>
    </table></td>
    <td width="4" bgcolor="#e6e6e6"></td>
  </tr>
  <tr>
    <td height="26" colspan="3">
)";

constexpr std::string_view kTail = R"(
</td>
  </tr>
</table>
</div>
</body>
</html>
)";

std::string Row(std::string_view label, std::string_view value, std::string_view cell_attributes = "") {
  std::string row = "          <tr class=\"tdbg\">\r\n            <td width=\"16%\" bgcolor=\"#F8F8F8\">";
  row.append(label).append("</td>\r\n            <td bgcolor=\"#FFFFFF\"").append(cell_attributes).append(">");
  row.append(value).append("</td>\r\n          </tr>\r\n");
  return row;
}

class GmhbchkPage : public PayLinkPage {
 public:
  using PayLinkPage::PayLinkPage;

  // The connection and the menu's record set stay open until the page
  // object is released with the request.
  void AspClassInit() override {
    fragment::conn(*this);
    fragment::TOP1(*this);
    fragment::usercookies(*this);
    order = ReadPaymentOrder(Request);

    Response.Write(kHead);
    fragment::userleft(*this);

    std::string box(kBoxStart);
    box += HtmlEncode(Request.Cookies("dick", "username"));
    box += kFormStart;
    box += Row("订单号码：", "<input type=\"text\" name=\"aliorder\" value=\"" + HtmlEncode(order.aliorder) +
                                 "\" size=\"23\" maxlength=\"50\">");
    box += Row("收 货 人：", HtmlEncode(order.aliname));
    box += Row("付款金额：", "<span class=\"style5\"><input type=\"text\" name=\"alimoney\" value=\"" +
                                 HtmlEncode(order.alimoney) + "\" size=\"11\" maxlength=\"10\">元</span>");
    box += Row("收货地址：", HtmlEncode(order.aliaddress));
    box += Row("联系电话：", HtmlEncode(order.aliPhone));
    box += Row("邮政编码：", HtmlEncode(order.aliZipCode));
    box += Row("手机号码：", HtmlEncode(order.alimob));
    box += Row("客户留言：", HtmlEncode(order.alibody), " style=\"word-break:break-all\"");
    box += "          <tr class=\"tdbg\">\r\n            <td colspan=\"2\" align=\"center\" bgcolor=\"#FFFFFF\">"
           "<input type=\"button\" name=\"Submit21\" value=\"返回修改订单\" onclick=\"javascript:history.go(-1)\">"
           "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;";
    Response.Write(box);

    itemURL = PayButton(*this, order);
    Response.Write(itemURL);
    Response.Write("&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;<input type=\"submit\" name=\"Submit\" value=\"提交支付订单\">"
                   "</td>\r\n          </tr>\r\n");
    Response.Write(std::string(kBankStart) + Installation().Get("BankTransferDetails") + std::string(kBoxEnd));
    fragment::end(*this);
    Response.Write(kTail);
  }

  void closedb() { fragment::closedb(*this); }

  PaymentOrder order;
  std::string itemURL;
};

}  // namespace

TARVENIX_PAGE("gmhbchk", GmhbchkPage);

}  // namespace tarvenix
