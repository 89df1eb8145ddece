// The page `djzh` ("道具转换"): the member's four prop stocks and points,
// with a form that converts chosen props into virtual currency and one that
// converts the points at the site's rate; both post to djzhchk.
#include <cstdint>
#include <string>
#include <string_view>

#include "frame/fragments.h"
#include "includes/fragments.h"
#include "pages/props/prop_stock.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

// Writes the page top to bottom in one pass, alternating fixed HTML blocks with shared fragments,
// so the order of the writes in AspClassInit is the layout itself. One query reads the points and
// the four stocks, and the connection is closed before the two forms are built from those values.
// The first form lists each prop with a drop-down from CountList; the second shows what the points
// are worth at the configured rate. Nothing is changed here: the forms only submit numbers, and
// djzhchk checks them again against the stored row.
constexpr std::string_view kHead = R"(<html>
<head>
<meta http-equiv="Content-Type" content="text/html; charset=gb2312">
<title>道具转换</title>
<link href="CSS.CSS" rel="stylesheet" type="text/css">
<style type="text/css">
<!--
.style1 {color: #DB0000}
-->
</style>
</head>
<body topmargin="0" leftmargin="0">
<div align="center">
<table width="760" height="371" border="0" cellpadding="0" cellspacing="0">
  <tr>
    <td width="214" valign="top" background="img/gggbg.jpg">
)";

// Starts by closing the cell that kHead left open for userleft, so the three writes have to stay
// together and in this order.
constexpr std::string_view kContentStart = R"(
    </td>
    <td width="542" height="299" align="center" valign="top" bgcolor="#FFFFFF">
    <table width="542" height="340" border="0" cellpadding="0" cellspacing="0">
      <tr>
        <td height="25" colspan="6" bgcolor="#F2F2F2"><font color="#DB0000"><b>　道具转换：</b></font></td>
      </tr>
      <tr>
        <td height="1" colspan="6" bgcolor="#CCCCCC"></td>
      </tr>
)";

constexpr std::string_view kExplanation = R"(      <tr>
        <td height="25" colspan="6" align="left">　 　此操作将你的道具转换为虚拟货币，方便你购买其他道具！</td>
      </tr>
)";

constexpr std::string_view kPointsHeading = R"(      <tr>
        <td height="10" colspan="6"></td>
      </tr>
      <tr>
        <td height="25" colspan="6" bgcolor="#F2F2F2"><font color="#DB0000"><b>　积分转换：</b></font></td>
      </tr>
      <tr>
        <td height="1" colspan="6" bgcolor="#CCCCCC"></td>
      </tr>
)";

// Ends inside an open footer cell: fragment::end fills it and kTail closes it.
constexpr std::string_view kContentEnd = R"(      <tr>
        <td height="10" colspan="6"></td>
      </tr>
    </table>
    </td>
    <td width="4" bgcolor="#e6e6e6"></td>
  </tr>
  <tr>
    <td colspan="3" height="26">
)";

constexpr std::string_view kTail = R"(
    </td>
  </tr>
</table>
</div>
</body>
</html>
)";

// The field is the name of the drop-down, which djzhchk reads back under the same letter; the name
// is only the label shown to the member.
struct PropRow {
  std::string_view field, name;
};
// Paired by index with the held array in AspClassInit, so a reordered row here would show one
// prop's stock under another prop's label.
constexpr PropRow kProps[] = {
    {"a", "标题变色道具"}, {"b", "信息置顶道具"}, {"c", "内容贴图道具"}, {"d", "通过验证道具"}};

std::string TextRow(const std::string& text) {
  return "      <tr>\r\n        <td height=\"25\" colspan=\"6\">　　" + text + "</td>\r\n      </tr>\r\n";
}

std::string Red(const std::string& text) { return "<span class=\"style1\">" + text + "</span>"; }

class Class115 : public Page {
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
    Rs = Recordset();
    sql = "select jf, a, b, c, d from [user] where username = ?";
    Rs.Open(sql, conn, adOpenKeyset, adLockReadOnly, {username});
    jf = Rs("jf").Integer();
    // Same order as kProps. All columns are taken before the recordset is closed, because the loop
    // further down works from this array.
    const Variant held[] = {Rs("a"), Rs("b"), Rs("c"), Rs("d")};
    Rs.Close();
    Rs = Recordset();
    // The queries of this method end here; later code has to use jf and held instead of Rs.
    closedb();

    Response.Write(kExplanation);
    std::string form = "      <form method=\"POST\" action=\"djzhchk.asp?dick=1\">\r\n";
    for (int p = 0; p < 4; ++p) {
      form += "      <tr>\r\n        <td width=\"20\" height=\"25\"></td>\r\n        <td width=\"170\">我有<font color=\"#800000\">" +
              std::string(kProps[p].name) + "</font></td>\r\n        <td width=\"120\">" +
              CountList(kProps[p].field, held[p].Integer()) + "</td>\r\n";
      // Only the first row carries the arrow, the currency label and the button. Their rowspan of
      // 4 stretches them across all four prop rows, so it has to change if the number of props
      // does.
      if (p == 0) {
        form += "        <td rowspan=\"4\" align=\"center\"><img src=\"images/zh2.gif\"></td>\r\n"
                "        <td rowspan=\"4\" align=\"center\">虚拟货币</td>\r\n"
                "        <td rowspan=\"4\" align=\"center\"><input type=\"submit\" value=\"我要转换\" name=\"B1\" "
                "class=\"inputb\"></td>\r\n";
      }
      form += "      </tr>\r\n";
    }
    form += "      </form>\r\n";
    Response.Write(form);

    Response.Write(kPointsHeading);
    const std::string points = std::to_string(jf);
    Response.Write(TextRow("当前我的积分是：" + Red(points)));
    Response.Write(TextRow("本站可以用 " + Red(std::to_string(settings.jf_hb)) + " 积分转换 " + Red("1") + " 个虚拟货币"));
    Response.Write("      <tr>\r\n        <td height=\"25\" colspan=\"6\">　　我的积分可以转换 <span class=\"style1\">");
    // A rate that buys nothing for any number of points is a broken setting.
    if (settings.jf_hb <= 0) throw ScriptError("除数为零");
    // The check above leaves only a positive rate for this division. With 250 points and a rate of
    // 100 the page offers 2 units, and the conversion later spends 200 points and leaves 50.
    Response.Write(std::to_string(FloorDivide(jf, settings.jf_hb)) +
                   "</span> 个虚拟货币，剩余的积分我们将予以保留。</td>\r\n      </tr>\r\n");
    // The hidden jf carries the balance as displayed. djzhchk refuses when the stored balance has
    // dropped below it, but converts the stored balance, not this figure: shown 250 and stored 230
    // is refused, while stored 300 at a rate of 100 gives 3 units.
    Response.Write("      <form method=\"POST\" action=\"djzhchk.asp?dick=2\">\r\n      <tr>\r\n"
                   "        <td height=\"25\" colspan=\"6\">　　是否要转换虚拟货币：<input type=\"hidden\" name=\"jf\" value=\"" +
                   points +
                   "\"> <input type=\"submit\" value=\"我要转换\" name=\"B1\" class=\"inputb\"></td>\r\n      </tr>\r\n"
                   "      </form>\r\n");
    Response.Write(kContentEnd);
    fragment::end(*this);
    Response.Write(kTail);
  }

  void closedb() { fragment::closedb(*this); }

 private:
  // "转换数量" (0), then 1个 … the stock, never more than the bound.
  static std::string CountList(std::string_view name, int64_t stock) {
    // The 0 entry comes first and is therefore the default, so a prop left untouched is posted as
    // 0 and nothing of it is converted. With a count of 0 it is the only entry.
    std::string list = "<select size=\"1\" name=\"" + std::string(name) + "\">\r\n<option value=\"0\">转换数量</option>\r\n";
    const int64_t count = ChoiceCount(stock);
    for (int64_t n = 1; n <= count; ++n) {
      const std::string text = std::to_string(n);
      list += "<option value=\"" + text + "\">" + text + "个</option>\r\n";
    }
    return list + "</select>";
  }

  int64_t jf = 0;
};

}  // namespace

TARVENIX_PAGE("djzh", Class115);

}  // namespace tarvenix
