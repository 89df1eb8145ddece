/*
 * Joins fixed markup, the three arguments and the two browser scripts into one string, which the
 * calling page writes out as its whole answer. The parts depend on each other by name: the scripts
 * reach the form as document.alipayment and its fields by their name attributes, so a renamed
 * field must be changed in both places. Their places matter too, since the submit check is only a
 * function and can stand in the head, while the amount mask runs as soon as it is read and has to
 * follow the form.
 */
#include "pages/payment/order_form.h"

#include "pages/payment/order_scripts.h"

namespace tarvenix::payment {

// Nothing is escaped here. The stylesheet lands inside an href attribute and the note between
// tags, so both are expected to be markup the caller wrote itself. An empty amount gives an empty
// field.
std::string OrderFormPage(std::string_view stylesheet, std::string_view amount, std::string_view amount_note) {
  std::string page = "<html>\r\n<head>\r\n<title>用支付宝付款</title>\r\n<link href=\"";
  page.append(stylesheet).append("\" rel=\"stylesheet\" type=\"text/css\">\r\n");
  page.append(kCheckFormScript);
  page.append(R"(<meta http-equiv="Content-Type" content="text/html; charset=gb2312">
<meta name="GENERATOR" content="Microsoft FrontPage 4.0">
<style type="text/css">
<!--
.STYLE1 {color: #DB0000}
-->
</style>
</head>
<body>
<table width="100%" border="0" cellpadding="0" cellspacing="0" bgcolor="#CCCCCC">
  <tr>
    <td>
    <form name="alipayment" method="POST" action="pay.asp" onSubmit="return CheckForm();" style="margin:0">
    <table width="100%" height="137" border="0" align="center" cellpadding="6" cellspacing="1" style="font-size:9pt">
      <tr class="tdbg">
        <td width="16%" bgcolor="#F8F8F8">订单号码：</td>
        <td width="86%" bgcolor="#FFFFFF"><input type="text" name="aliorder" size="20">（必填）</td>
      </tr>
      <tr class="tdbg">
        <td width="16%" bgcolor="#F8F8F8">收 货 人：</td>
        <td width="86%" bgcolor="#FFFFFF"><input type="text" name="aliname" class="form" size="20">（必填）</td>
      </tr>
      <tr class="tdbg">
        <td width="16%" bgcolor="#F8F8F8">付款金额：</td>
        <td width="86%" bgcolor="#FFFFFF"><input type="text" name="alimoney" class="form" size="20" maxlength="10" value=")");
  // The markup above stops inside the open value attribute. The amount fills it, the quote closes
  // it, the mask handlers follow as further attributes, and only then does the bracket close the
  // tag. With "300.00" the result reads value="300.00" followed by onkeypress and the rest.
  page.append(amount).append("\" ").append(kAmountMask).append(">").append(amount_note);
  page.append(R"(</td>
      </tr>
      <tr class="tdbg">
        <td width="16%" bgcolor="#F8F8F8">收货地址：</td>
        <td width="86%" bgcolor="#FFFFFF"><input type="text" name="aliaddress" size="45">（必填）</td>
      </tr>
      <tr class="tdbg">
        <td bgcolor="#F8F8F8">联系电话：</td>
        <td bgcolor="#FFFFFF"><input type="text" name="aliPhone" class="form" size="20">（必填）</td>
      </tr>
      <tr class="tdbg">
        <td bgcolor="#F8F8F8">邮政编码：</td>
        <td bgcolor="#FFFFFF"><input type="text" name="aliZipCode" size="20">（必填）</td>
      </tr>
      <tr class="tdbg">
        <td bgcolor="#F8F8F8">手机号码：</td>
        <td bgcolor="#FFFFFF"><input type="text" name="alimob" size="20">（11位手机号码）</td>
      </tr>
      <tr class="tdbg">
        <td bgcolor="#F8F8F8">客户留言：</td>
        <td bgcolor="#FFFFFF"><textarea name="alibody" cols="50" rows="3"></textarea><br>（如QQ、MSN、信箱等联系方式；50汉字以内）</td>
      </tr>
      <tr class="tdbg">
        <td colspan="2" align="center" bgcolor="#FFFFFF"><input type="submit" name="nextstep" value="确认订单 &gt;&gt;">&nbsp;&nbsp;&nbsp;<input type="reset" name="reset" value="重新填写信息"></td>
      </tr>
    </table>
    </form>
    </td>
  </tr>
</table>
)");
  // Must stay below the form: the script looks up document.alipayment.alimoney at once, and in the
  // head that form would not exist yet.
  page.append(kRegInputScript);
  page.append("</body>\r\n</html>\r\n");
  return page;
}

}  // namespace tarvenix::payment
