// The page `user`: the member centre's home ("我的状态"). Shows the member's
// logins, currency, points, number of notices and prop stocks, and leads to
// the currency purchase. Changes nothing.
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
<title>用户管理</title>
<link href="CSS.CSS" rel="stylesheet" type="text/css">
<style type="text/css">
<!--
.style2 {color: #333333}
a .style2 {color: #D30000}
.style3 {color: #D30000}
.style5 {color: #D30000; font-weight: bold}
-->
</style>
</head>
<body topmargin="0" leftmargin="0">
<div align="center">
<center>
<table width="738" border="0" cellspacing="0" cellpadding="0">
  <tr>
    <td width="214" valign="top" background="img/gggbg.jpg">
)";

constexpr std::string_view kContentStart = R"(
    </td>
    <td width="542" valign="top"><table width="100%" border="0" cellspacing="0" cellpadding="0">
      <tr>
        <td height="25" colspan="7" bgcolor="#F2F2F2"><span class="style5">　信息统计：</span></td>
      </tr>
      <tr>
        <td height="1" colspan="7" bgcolor="#CCCCCC"></td>
      </tr>
      <tr>
        <td height="10" colspan="7"></td>
      </tr>
)";

// A bar of the separators between the blocks: `height` pixels of `colour`.
std::string Bar(int height, std::string_view colour) {
  return "      <tr>\n        <td height=\"" + std::to_string(height) + "\" colspan=\"7\"" +
         (colour.empty() ? std::string() : " bgcolor=\"" + std::string(colour) + "\"") + "></td>\n      </tr>\n";
}

// The separator between two blocks: a bar in the block's colour over a grey
// one, then a space.
std::string Separator(std::string_view colour) { return Bar(5, colour) + Bar(8, "#EEEEEE") + Bar(10, ""); }

struct PropRow {
  std::string_view before, middle;  // "标题" + "变色" + "道具："
  std::string_view column;
  std::string_view description;
};

constexpr PropRow kPropRows[] = {
    {"标题", "变色", "a", "当你拥有此道具时可以设定发布的信息标题颜色，以次来获取浏览用户的视线！"},
    {"信息", "置顶", "b", "使用越多你的信息将在首页（分类页）最前面显示，但有效期只有一天！"},
    {"内容", "贴图", "c", "使用后可以在信息内容里插入图片，以便用户了解你的商品！"},
    {"通过", "验证", "d", "使用后不经过管理员验证而直接显示在我们网站里，自助操作但购买时价格较高！"},
};

constexpr std::string_view kPayment = R"(      <tr>
        <td colspan="7"><table width="550" border="0" cellspacing="0" cellpadding="0">
          <tr>
            <td width="31%" align="center"><a href="gmhb.asp"><img src="img/alipaybutton.gif" width="130" height="38" border="0"></a></td>
            <td width="69%" class="style2">支持大多数银行卡，但建议你使用<span class="style3">工商银行</span>在线支付，其它银行有区域限制，支付前请确认你的操作无误！交易金额比较大，我们将对你支付的多少增加你的积分！</td>
          </tr>
        </table></td>
      </tr>
)";

constexpr std::string_view kRemark = R"(      <tr>
        <td colspan="7"><table width="550" border="0" cellspacing="0" cellpadding="0">
          <tr>
            <td height="10" colspan="2"></td>
          </tr>
          <tr>
            <td height="5" colspan="2" bgcolor="#CC99FF"></td>
          </tr>
          <tr>
            <td height="8" colspan="2" bgcolor="#EEEEEE"></td>
          </tr>
          <tr>
            <td height="10" colspan="2"></td>
          </tr>
          <tr>
            <td width="9%" valign="top"><b><font color="#D30000">畚注</font></b>：</td>
            <td width="91%" class="style2">在你支付后可通知我们，一般在24小时内，我们会将虚拟货币卡的帐号发到你的邮箱，如果邮件地址错误或变更，请尽快更改你的个人资料！</td>
          </tr>
          <tr>
            <td height="1" colspan="2"></td>
          </tr>
        </table></td>
      </tr>
)";

constexpr std::string_view kContentEnd = R"(    </table></td>
    <td width="10" bgcolor="#e6e6e6"></td>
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

class Class175 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::conn(*this);
    fragment::TOP1(*this);
    fragment::usercookies(*this);
    Response.Write(kHead);
    fragment::userleft(*this);
    Response.Write(kContentStart);

    username = Request.Cookies("dick", "username");
    // Every notice of the member counts, approved or not, running or expired.
    m = conn.Scalar("select count(id) from xinxi where username = ?", {username}).Integer();

    Rs = Recordset();
    sql = "select * from [user] where username = ?";
    Rs.Open(sql, conn, adOpenKeyset, adLockReadOnly, {username});
    WriteStatistics();
    Response.Write(Bar(10, "") + Separator("#FFCC33"));
    WriteProps();
    Response.Write(Bar(10, "") + Separator("#66CC00"));
    Response.Write(kPayment);
    Response.Write(kRemark);
    Response.Write(kContentEnd);
    fragment::end(*this);
    Response.Write(kTail);

    Rs.Close();
    Rs = Recordset();
    closedb();
  }

  void closedb() { fragment::closedb(*this); }

 private:
  // A label cell and the opening of its value cell. The value follows in a
  // write of its own, so a row that has gone between the menu's read and
  // this one stops the answer right inside the login-count cell. Labels and
  // counts with their units stay on one line; an address may wrap.
  void OpenPair(bool icon, std::string_view label, bool wide, std::string_view align) {
    std::string out = "        <td height=\"22\" align=\"right\" nowrap>";
    if (icon) out += "<img src=\"img/user_icon.gif\" width=\"9\" height=\"9\"> ";
    out += std::string(label) + "</td>\n        <td" + (wide ? " colspan=\"2\"" : "") + " align=\"" +
           std::string(align) + "\"" + (align == "center" ? " nowrap" : "") + ">";
    Response.Write(out);
  }
  void CloseValue(const std::string& value, std::string_view unit) {
    Response.Write(HtmlEncode(value) + std::string(unit) + "</td>\n");
  }

  void WriteStatistics() {
    Response.Write("      <tr>\n");
    OpenPair(true, "登陆次数：", true, "center");
    CloseValue(Rs("dlcs").Text(), "次");
    OpenPair(false, "虚拟货币：", false, "center");
    CloseValue(Rs("hb").Text(), "元");
    OpenPair(false, "邮件地址：", false, "left");
    CloseValue(Rs("email").Text(), "");
    Response.Write("      </tr>\n      <tr>\n");
    OpenPair(true, "发布信息：", true, "center");
    CloseValue(std::to_string(m), "条");
    OpenPair(false, "积分总数：", false, "center");
    CloseValue(Rs("jf").Text(), "分");
    OpenPair(false, "登陆时间：", false, "left");
    CloseValue(Rs("zcdata").Text(), "");
    Response.Write("      </tr>\n");
  }

  void WriteProps() {
    for (const PropRow& row : kPropRows) {
      std::string out = "      <tr>\n        <td height=\"24\" align=\"right\" nowrap>" + std::string(row.before) +
                        "<font color=\"#B14700\">" + std::string(row.middle) + "</font>道具：</td>\n" +
                        "        <td colspan=\"2\" align=\"center\" nowrap>";
      Response.Write(out);
      Response.Write(HtmlEncode(Rs(row.column).Text()) + "&nbsp;个</td>\n");
      Response.Write("        <td colspan=\"4\" class=\"style2\"><img src=\"img/user_dot.gif\" width=\"5\" height=\"5\"> " +
                     std::string(row.description) + "</td>\n      </tr>\n");
    }
  }

  int64_t m = 0;  // the member's notices
};

}  // namespace

TARVENIX_PAGE("user", Class175);

}  // namespace tarvenix
