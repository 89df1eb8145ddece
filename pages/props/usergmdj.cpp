// The page `usergmdj` ("购买道具"): the prop shop. Every pick reloads the
// page, adds the picked quantity to the basket the browser keeps in the
// cookies a_1 … d_1 and lowers the free currency that the page's own links
// carry; the form at the foot posts the basket to usergmdjchk, which
// settles it against the stored balance. The page writes no row.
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

// `field` names the request value, the pick list and the basket form's hidden input, and `cookie`
// the browser's copy of the quantity. `name` is shown beside the pick list, `basket_label` in the
// basket.
struct Prop {
  std::string_view field, name, basket_label, cookie;
};
// The index is shared with `quantities`, `basket_` and `prices` in AspClassInit, so another order
// here needs the same order in `prices`.
constexpr Prop kProps[] = {{"a", "标题变色", "标题道具", "a_1"},
                           {"b", "信息置顶", "信息置顶", "b_1"},
                           {"c", "内容贴图", "内容贴图", "c_1"},
                           {"d", "通过验证", "通过验证", "d_1"}};

// Closes the left cell that AspClassInit opens around fragment::userleft, then opens the right
// cell and its table, which kTableEnd closes.
constexpr std::string_view kTableStart = R"(
    </td>
    <td width="542" valign="top">
    <table width="542" height="397" border="0" cellpadding="0" cellspacing="0">
      <tr>
        <td height="25" colspan="6" bgcolor="#F3F3F3"><span class="style5">　购买道具：</span></td>
      </tr>
      <tr>
        <td height="1" colspan="6" bgcolor="#CCCCCC"></td>
      </tr>
)";

// The link has no query, so it makes a plain visit, which empties the basket. The form starts only
// here, after the pick lists: they share the field names a to d with the hidden inputs but are not
// posted.
constexpr std::string_view kBasketHead = R"(      <tr>
        <td height="1" colspan="6" bgcolor="#CCCCCC"></td>
      </tr>
      <tr>
        <td height="10" colspan="6"></td>
      </tr>
      <tr>
        <td height="25" colspan="4" bgcolor="#EFEFEF"><span class="style5">　当前购买的道具： －－－&gt;</span></td>
        <td colspan="2" bgcolor="#EFEFEF"><a href="usergmdj.asp"><font color="#0000FF">重新购买</font></a></td>
      </tr>
      <form method="POST" action="usergmdjchk.asp">
)";

// Ends the form and the inner table and leaves a cell of the outer table open for what
// fragment::end writes; kTail closes that cell.
constexpr std::string_view kTableEnd = R"(      </form>
      <tr>
        <td height="5" colspan="6" bgcolor="#FF9900"></td>
      </tr>
      <tr>
        <td height="8" colspan="6" bgcolor="#eeeeee"></td>
      </tr>
      <tr>
        <td height="25" colspan="6"><font color="#D30000">注意：在该页购买道具时不要重复刷新页面，否则会导致购买道具的数量混乱，且支付会不成功。</font></td>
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
</center>
</div>
</body>
</html>
)";

// A request with `dick=1` is a pick; any other is a plain visit that starts over. Between picks
// the state lives in the browser: quantities in the cookies, free currency in the `hb` of each
// option's link. Neither is authoritative here, as the purchase is priced anew by usergmdjchk.
class Class179 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::conn(*this);
    fragment::TOP1(*this);
    fragment::usercookies(*this);

    // Read as numbers only where the arithmetic needs them, as the page
    // always did: a plain visit ignores what a pick would have used.
    const std::string free_text = Trim(Request("hb"));
    std::string quantities[4];
    for (int p = 0; p < 4; ++p) {
      quantities[p] = Trim(Request(kProps[p].field));
      // An option's link names one prop only, so the other three arrive empty and need a number
      // for CDbl to read.
      if (quantities[p].empty()) quantities[p] = "0";
    }

    // The basket grows by the whole part of each quantity.
    for (int p = 0; p < 4; ++p) {
      const std::string held = Request.Cookies(kProps[p].cookie);
      // A held "2" and a pick of 3 give "5". Without a cookie the basket starts at "0" and the
      // pick is not added; a plain visit sets all four cookies to "0", so later picks find one.
      basket_[p] = held.empty() ? std::string("0")
                                : NumberText(Int(CDbl(Variant(held))) + Int(CDbl(Variant(quantities[p]))));
      Response.Cookies(kProps[p].cookie, basket_[p]);
    }

    username = Request.Cookies("dick", "username");
    Rs = Recordset();
    sql = "select hb from [user] where username = ?";
    // Opened for a pick as well, because the balance line below shows the stored `hb` in both
    // cases. The recordset therefore stays open until the page is written.
    Rs.Open(sql, conn, adOpenKeyset, adLockReadOnly, {username});
    const int64_t prices[] = {settings.g_a, settings.g_b, settings.g_c, settings.g_d};
    if (Request("dick") == "1") {
      double cost = 0;
      for (int p = 0; p < 4; ++p) cost += CDbl(Variant(quantities[p])) * static_cast<double>(prices[p]);
      // The free currency comes from the link, not from the row, since earlier picks are already
      // taken off it. With hb=100, a=3 and a price of 20, the cost is 60 and 40 remains.
      hb = (free_text.empty() ? 0 : CDbl(Variant(free_text))) - cost;
    } else {
      // A plain visit empties the basket in both places, the array the form is built from and the
      // cookies, and takes the free currency from the stored balance.
      for (int p = 0; p < 4; ++p) {
        basket_[p] = "0";
        Response.Cookies(kProps[p].cookie, basket_[p]);
      }
      hb = CDbl(Rs("hb"));
    }

    Response.Write("<html>\r\n<head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\r\n<title>" +
                   HtmlEncode(settings.title) +
                   "-购买道具</title>\r\n<link rel=\"stylesheet\" type=\"text/css\" href=\"CSS.CSS\">\r\n"
                   "<style type=\"text/css\">\r\n<!--\r\n.style5 {color: #DB0000; font-weight: bold; }\r\n-->\r\n</style>\r\n"
                   "</head>\r\n<body topmargin=\"0\" leftmargin=\"0\">\r\n<div align=\"center\">\r\n<center>\r\n"
                   "<table width=\"760\" height=\"371\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\">\r\n  <tr>\r\n"
                   "    <td width=\"214\" height=\"299\" valign=\"top\" background=\"img/gggbg.jpg\">\r\n");
    fragment::userleft(*this);
    Response.Write(kTableStart);
    Response.Write("      <tr>\r\n        <td height=\"25\" colspan=\"6\">　当前我的虚拟货币：" + Rs("hb").Text() +
                   " 元，购买道具需要你有足够的虚拟货币才可以，如果没有请先<a href=\"gmhb.asp\"><font "
                   "color=\"#0000FF\">购买虚拟货币</font></a></td>\r\n      </tr>\r\n"
                   "      <tr>\r\n        <td height=\"10\" colspan=\"6\"></td>\r\n      </tr>\r\n");

    // Every option of every list carries the same free currency.
    const std::string carried = HtmlEncode(UrlEncode(NumberText(hb)));
    for (int p = 0; p < 4; ++p) {
      std::string row = "      <tr>\r\n        <td width=\"20\" height=\"25\" align=\"center\"><img "
                        "src=\"images/form2_r3_c3.gif\"></td>\r\n        <td width=\"150\"> 购买<font color=\"#0000FF\">" +
                        std::string(kProps[p].name) + "</font>道具</td>\r\n        <td colspan=\"2\">";
      Response.Write(row);
      // Floating-point division by zero would not stop the page: it would give infinity, which
      // ChoiceCount turns into a full list of kPropStockLimit options.
      if (prices[p] == 0) throw ScriptError("除数为零");
      // Only what the remaining currency can pay is offered: 40 left at a price of 15 is 2.67, so
      // the list ends at 2. A negative remainder at a positive price gives no options.
      const int64_t count = ChoiceCount(hb / static_cast<double>(prices[p]));
      const std::string field(kProps[p].field);
      // Choosing an option loads its value as the new address at once, so each pick is a request
      // of its own and the lists need no submit button.
      std::string list = "<select name=\"" + field +
                         "\" onChange=\"if(this.options[this.selectedIndex].value!=''){location=this.options[this."
                         "selectedIndex].value;}\">\r\n<option value=\"?\">请选择购买的数量</option>\r\n";
      for (int64_t i = 1; i <= count; ++i) {
        const std::string n = std::to_string(i);
        // The link carries the currency before this option's cost; the request it makes subtracts
        // that cost. With 40 left, picking 2 of b sends `b=2`, `dick=1` and `hb=40`.
        list += "<option value=\"?" + field + "=" + n + "&amp;dick=1&amp;hb=" + carried + "\">" + n + "个</option>\r\n";
      }
      list += "</select>";
      Response.Write(list + "</td>\r\n        <td colspan=\"2\"><font color=\"#0000FF\">" + std::to_string(prices[p]) +
                     "</font> 元（虚拟货币）/个</td>\r\n      </tr>\r\n");
    }

    Response.Write(kBasketHead);
    for (int p = 0; p < 4; ++p) {
      // The basket as this answer's cookies keep it, this request's pick
      // included: the form buys what the member sees.
      const std::string held = HtmlEncode(basket_[p]);
      std::string row = "      <tr>\r\n        <td height=\"25\"></td>\r\n        <td>" + std::string(kProps[p].basket_label) +
                        "</td>\r\n        <td>" + held + "</td>\r\n        <td><input type=\"hidden\" name=\"" +
                        std::string(kProps[p].field) + "\" size=\"6\" value=\"" + held +
                        "\">&nbsp;个</td>\r\n        <td colspan=\"2\">";
      // One button serves the whole form, so it stands in the last row only.
      if (p == 3) row += "<input type=\"submit\" value=\"确定购买\" name=\"B1\" class=\"inputb\">";
      Response.Write(row + "</td>\r\n      </tr>\r\n");
    }
    Response.Write(kTableEnd);
    fragment::end(*this);
    Response.Write(kTail);
    Rs.Close();
    Rs = Recordset();
    closedb();
  }

  void closedb() { fragment::closedb(*this); }

 private:
  // What is left to spend after this request's pick, unlike Rs("hb"), which is the stored balance.
  double hb = 0;
  // The basket cookies this answer sends.
  std::string basket_[4];
};

}  // namespace

TARVENIX_PAGE("usergmdj", Class179);

}  // namespace tarvenix
