// The page `pay`: the posted payment order shown back for review, with the
// way back to the form and the signed pay button of the outside service.
// It needs no login and stores nothing.
#include <string>

#include "includes/fragments.h"
#include "payment/alipay.h"
#include "payment/pay_button.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

// Opens the outer and the inner table and leaves both open. The rows are written straight after
// it, and kTail closes what is still open.
constexpr std::string_view kHead = R"(<html>
<head>
<title>支付宝提交预览</title>
<link href="css.css" rel="stylesheet" type="text/css">
<meta http-equiv="Content-Type" content="text/html; charset=gb2312">
<style type="text/css">
<!--
.STYLE1 {color: #DB0000; font-weight: bold}
-->
</style>
</head>
<body>
<table width="100%" border="0" cellpadding="0" cellspacing="0" bgcolor="#CCCCCC">
  <tr>
    <td><table width="100%" height="137" border="0" align="center" cellpadding="6" cellspacing="1" style="font-size:9pt">
)";

// Takes the place of the pay button in the last row.
constexpr std::string_view kNoOnlinePayment = "<font color=\"#DB0000\">在线支付暂未开通</font>";

// Starts by closing the cell and row of the buttons, which AspClassInit leaves open, so it fits
// only after that row.
constexpr std::string_view kTail = R"(</td>
      </tr>
    </table></td>
  </tr>
</table>
</body>
</html>
)";

// The value goes in as markup, because the amount row passes a span; callers escape what came from
// the request. Only the rows with first_rows set carry the column widths, and the rows below them
// in the same table follow those columns.
std::string Row(std::string_view label, std::string_view value, bool first_rows) {
  std::string row = "      <tr class=\"tdbg\">\r\n        <td";
  if (first_rows) row += " width=\"16%\"";
  row.append(" bgcolor=\"#F8F8F8\">").append(label).append("</td>\r\n        <td");
  if (first_rows) row += " width=\"86%\"";
  row.append(" bgcolor=\"#FFFFFF\">").append(value).append("</td>\r\n      </tr>\r\n");
  return row;
}

class Class149 : public PayLinkPage {
 public:
  using PayLinkPage::PayLinkPage;

  // The posted order is read once into `order`, and both the rows and the pay button are made from
  // it, so the visitor reviews the same values the button is built from.
  void AspClassInit() override {
    fragment::conn(*this);
    fragment::config(*this);
    order = ReadPaymentOrder(Request);

    std::string out(kHead);
    out += Row("订单号码：", HtmlEncode(order.aliorder), true);
    out += Row("收 货 人：", HtmlEncode(order.aliname), true);
    // Only the amount is escaped, not the whole cell, or the span would show as text.
    out += Row("付款金额：", "<span class=\"STYLE1\">" + HtmlEncode(order.alimoney) + "元</span>", true);
    out += Row("收货地址：", HtmlEncode(order.aliaddress), true);
    out += Row("联系电话：", HtmlEncode(order.aliPhone), false);
    out += Row("邮政编码：", HtmlEncode(order.aliZipCode), false);
    out += Row("手机号码：", HtmlEncode(order.alimob), false);
    // Written by hand because Row has no place for a style. The word-break setting wraps a long
    // message without blanks, which would otherwise stretch the table.
    out += "      <tr class=\"tdbg\">\r\n        <td bgcolor=\"#F8F8F8\">客户留言：</td>\r\n"
           "        <td bgcolor=\"#FFFFFF\" style=\"word-break:break-all\">" +
           HtmlEncode(order.alibody) + "</td>\r\n      </tr>\r\n";
    // The last row is left open after the back button, so that the pay button or its replacement
    // lands in the same cell. The back button goes one step back in the browser's history, to the
    // form.
    out += "      <tr class=\"tdbg\">\r\n        <td colspan=\"2\" align=\"center\" bgcolor=\"#FFFFFF\">"
           "<input type=\"button\" name=\"Submit21\" value=\"返回修改订单\" onclick=\"javascript:history.go(-1)\">"
           "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;";
    Response.Write(out);

    // Despite its name, itemURL holds the finished markup of the button and is written without
    // escaping. It is empty when there is no button to show.
    itemURL = PayButton(*this, order);
    // Without the site's payment account there is no button: say so where it would be.
    Response.Write(itemURL.empty() ? std::string(kNoOnlinePayment) : itemURL);
    Response.Write(kTail);
  }

  void closedb() { fragment::closedb(*this); }

  PaymentOrder order;
  std::string itemURL;
};

}  // namespace

TARVENIX_PAGE("pay", Class149);

}  // namespace tarvenix
