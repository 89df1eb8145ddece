// The page `user_qr`: a member's payment confirmation form, posted to
// user_qrchk, prefilled from a posted order number and amount, and the
// member's history of confirmations with their processing state.
#include <string>

#include "frame/fragments.h"
#include "includes/fragments.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

constexpr std::string_view kHead = R"(<html>
<head>
<meta http-equiv="Content-Type" content="text/html; charset=gb2312">
<title>支付确认</title>
<link href="CSS.CSS" rel="stylesheet" type="text/css">
<style type="text/css">
<!--
.style2 {color: #333333}
a .style2 {color: #DB0000}
.style3 {color: #DB0000}
-->
</style>
</head>
<body topmargin="0" leftmargin="0">
<div align="center">
<table width="760" height="371" border="0" align="center" cellpadding="0" cellspacing="0" bgcolor="#FFFFFF" style="border-collapse: collapse">
  <tr>
    <td width="214" height="299" valign="top" background="img/gggbg.jpg">
)";

constexpr std::string_view kMainStart = R"(</td>
    <td width="542" height="299" valign="top"><table width="100%" border="0" cellspacing="0" cellpadding="0">
)";

constexpr std::string_view kTitleBar = R"(      <tr>
        <td height="25" bgcolor="#F2F2F2">　<b><span class="style3">支付确认：</span></b></td>
      </tr>
      <tr>
        <td height="1" bgcolor="#CCCCCC"></td>
      </tr>
      <tr>
        <td><form method="POST" action="user_qrchk.asp">
        <table width="100%" border="0" cellspacing="0" cellpadding="0">
          <tr>
            <td height="10">&nbsp;</td>
            <td>&nbsp;</td>
            <td>&nbsp;</td>
          </tr>
          <tr>
            <td width="14%" height="26" align="center">支付方式：</td>
            <td width="30%"><select size="1" name="zffs"><option value="1">在线支付</option></select></td>
            <td width="48%">&nbsp;</td>
          </tr>
          <tr>
            <td width="14%" height="26" align="center">定单号码：</td>
            <td width="30%"><input type="text" name="ddhm" size="23" maxlength="50" value=")";

constexpr std::string_view kAmountRow = R"("></td>
            <td width="48%">&nbsp;</td>
          </tr>
          <tr>
            <td width="14%" height="26" align="center">支付金额：</td>
            <td width="30%"><input type="text" name="cash" size="11" maxlength="10" value=")";

constexpr std::string_view kFormEnd = R"(">元</td>
            <td width="48%"><font color="#DB0000">输入你支付或汇款的金额（格式<span class="style3">10.00</span>）</font></td>
          </tr>
          <tr>
            <td colspan="3" height="30" align="center"><input type="submit" value="确认提交" name="B1" class="inputb"></td>
          </tr>
        </table>
        </form></td>
      </tr>
      <tr>
        <td height="10"></td>
      </tr>
      <tr>
        <td>说明：如果你通过在线支付购买了虚拟货币，可以在这里给管理员提醒你已经汇款，我们将尽快给你增加虚拟货币，定单号码为：支付或汇款成功后的<font color="#DB0000">定单号</font> 或 <font color="#DB0000">汇款凭证</font> 号码</td>
      </tr>
      <tr>
        <td height="10"></td>
      </tr>
      <tr>
        <td height="25" bgcolor="#F2F2F2">　<b><span class="style3">历史记录：</span></b></td>
      </tr>
      <tr>
        <td height="1" bgcolor="#CCCCCC"></td>
      </tr>
      <tr>
        <td><table width="100%" border="0" cellspacing="0" cellpadding="0">
          <tr class="style2">
            <td width="15%" align="center">支付方式</td>
            <td width="23%" align="center">定单号码</td>
            <td width="28%" align="center">支付金额</td>
            <td width="21%" align="center">提交时间</td>
            <td width="13%" align="center">状态</td>
          </tr>
)";

constexpr std::string_view kHistoryEnd = R"(        </table></td>
      </tr>
      <tr>
        <td align="center"><font color="#0000FF">说明：√代表管理员已经处理过，</font><font color="#DB0000">ⅹ代表正在等待管理员处理</font></td>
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

std::string HistoryRow(const Recordset& rs) {
  const Variant zffs = rs("zffs");
  const bool online = !zffs.IsNull() && zffs.Integer() == 1;
  const Variant admincl = rs("admincl");
  const bool processed = !admincl.IsNull() && admincl.Integer() == 1;
  const DateTime data = CDate(rs("data"));
  std::string row = "          <tr>\r\n            <td align=\"center\">";
  row += online ? "在线支付" : "";
  row += "</td>\r\n            <td align=\"center\">" + HtmlEncode(rs("ddhm").Text());
  row += "</td>\r\n            <td align=\"center\">" + HtmlEncode(rs("cash").Text()) + " 元";
  row += "</td>\r\n            <td align=\"center\">" + ShortDateText(data) + " " + TimeText(data);
  row += "</td>\r\n            <td align=\"center\">";
  row += processed ? "<font color=\"#0000FF\">√</font>" : "<font color=\"#DB0000\">ⅹ</font>";
  row += "</td>\r\n          </tr>\r\n";
  return row;
}

class UserQrPage : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::conn(*this);
    fragment::TOP1(*this);
    fragment::usercookies(*this);
    // From the posted form only: gmhbchk posts them; an address carrying
    // them is not an order the member confirmed.
    aliorder = Request.Form("aliorder");
    alimoney = Request.Form("alimoney");

    Response.Write(kHead);
    fragment::userleft(*this);
    Response.Write(kMainStart);

    const std::string member = Request.Cookies("dick", "username");
    Rs = Recordset();
    sql = "select username from [user] where username = ?";
    Rs.Open(sql, conn, adOpenKeyset, adLockReadOnly, {member});
    if (Rs.Eof()) {
      Response.Write("<br><li>参数错误！");
      Response.End();
    }
    Rs.Close();

    Response.Write(std::string(kTitleBar) + HtmlEncode(aliorder) + std::string(kAmountRow) + HtmlEncode(alimoney) +
                   std::string(kFormEnd));

    Rs = Recordset();
    sql = "select * from dingdan where username = ? order by id";
    Rs.Open(sql, conn, adOpenKeyset, adLockReadOnly, {member});
    std::string history;
    if (Rs.Eof()) history = "<tr><td><li>暂无记录</td></tr>\r\n";
    for (; !Rs.Eof(); Rs.MoveNext()) history += HistoryRow(Rs);
    Response.Write(history);
    Response.Write(kHistoryEnd);
    fragment::end(*this);
    Response.Write(kTail);
    Rs.Close();
    Rs = Recordset();
    closedb();
  }

  void closedb() { fragment::closedb(*this); }

  std::string aliorder, alimoney;
};

}  // namespace

TARVENIX_PAGE("user_qr", UserQrPage);

}  // namespace tarvenix
