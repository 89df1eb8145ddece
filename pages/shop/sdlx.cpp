// The page `sdlx`: a shop's contact card, the owner's member data, counters,
// prop stocks and VIP status inside the shop frame. The e-mail address and
// the ID-card number never reach the page: mail goes through sd_mail.
#include <string>
#include <string_view>

#include "pages/shop/shop_frame.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

// Both attributes are ready-quoted with double quotes, so this goes straight into an input tag; a
// caller adds only the separating space.
constexpr std::string_view kButtonStyle = "class=\"inputb\" style=\"color: #646464; background-color: #E1E2DC\"";

// The card needs FrameKind::kCard because WriteHead defines the classes style2 and STYLE3, which
// Counted and the VIP line use, for that kind alone.
class Class158 : public shop::ShopPage {
 public:
  explicit Class158(HostObjects& host) : ShopPage(host, shop::FrameKind::kCard) {}

 private:
  // One row of the card: spacer cell, label, value.
  std::string Row(std::string_view label, const std::string& value, bool first = false, bool underlined = false) {
    // Each cell draws its own left border, and an underlined row adds a bottom one. A row with
    // neither flag has no horizontal lines at all.
    const std::string border = underlined ? "border-left: 1px solid #F4F4F2; border-bottom: 1px solid #F4F4F2"
                                          : "border-left: 1px solid #F4F4F2";
    // `first` adds the top edge of the table and the column widths, which the later rows take
    // over. It belongs on the first row only.
    std::string html = "<tr>\r\n<td height=\"30\"" + std::string(first ? " width=\"2%\"" : "") +
                       " style=\"" + border + (first ? "; border-top: 1px solid #F4F4F2" : "") + "\">&nbsp;</td>\r\n";
    html += "<td align=\"right\"" + std::string(first ? " width=\"28%\"" : "") + " style=\"" + border +
            (first ? "; border-top: 1px solid #F4F4F2" : "") + "\">" + std::string(label) + "</td>\r\n";
    // `value` goes in as markup without any encoding, because callers pass font tags and buttons.
    // Text from the database must therefore be encoded before it gets here, as Grey and Counted
    // do.
    html += "<td" + std::string(first ? " width=\"72%\"" : "") + " style=\"" + border +
            (first ? "; border-top: 1px solid #F4F4F2" : "") + "\">" + value + "</td>\r\n</tr>\r\n";
    return html;
  }

  std::string Grey(std::string_view column) {
    return "<font color=\"#666666\">" + HtmlEncode(Rs(column).Text()) + "</font>";
  }
  // The number is encoded, the unit is not: it has to be a literal from this code.
  std::string Counted(std::string_view column, std::string_view unit) {
    return "<font color=\"#767676\">" + HtmlEncode(Rs(column).Text()) + "</font><span class=\"style2\">" +
           std::string(unit) + "</span>";
  }

  // Builds the three-column inner table in one string, reading the owner row that AspClassInit
  // left open in Rs. The outer table has two cells, the picture and this inner table.
  void WriteContent() override {
    std::string html =
        "<table border=\"0\" width=\"100%\" cellspacing=\"0\" cellpadding=\"0\">\r\n<tr>\r\n"
        "<td width=\"15%\" valign=\"top\"><img src=\"sdpic/1pic5.jpg\" width=\"94\" height=\"93\"></td>\r\n"
        "<td width=\"85%\" valign=\"top\">\r\n"
        "<table border=\"0\" width=\"98%\" height=\"528\" align=\"right\" cellspacing=\"0\" cellpadding=\"0\" "
        "style=\"border-collapse: collapse\">\r\n"
        "<tr>\r\n<td colspan=\"3\" height=\"6\"></td>\r\n</tr>\r\n";
    html += Row("会员真实姓名：", Grey("name"), true);
    html += Row("会员的身份证：", "<font color=\"#666666\">保密中</font>");
    // Only a stored 1 shows 男; any other value falls to 女.
    html += Row("当前会员性别：",
                std::string("<font color=\"#666666\">") + (Rs("Sex") == Variant(1) ? "男" : "女") + "</font>");
    html += Row("会员登陆次数：", Counted("dlcs", "次"));
    html += Row("会员用户积分：", Counted("jf", "分"));
    html += Row("会员联系电话：", Grey("dianhua"));
    html += Row("会员邮政编码：", Grey("youbian"));
    html += Row("会员通信地址：", Grey("dizhi"));
    // The script sits inside a double-quoted onClick, so its own strings use single quotes.
    html += Row("会员邮件地址：",
                "<input type=\"button\" name=\"button\" value=\"发邮件交流\" " + std::string(kButtonStyle) +
                    " onClick=\"window.open('sd_mail.asp?id=" + HtmlEncode(owner_id) +
                    "','Sample','toolbar=no,location=no,directories=no,status=no,menubar=no,scrollbars=yes,"
                    "resizable=yes,copyhistory=no,width=380,height=380,left=300,top=100')\">");
    html += Row("拥有虚拟货币：", Counted("hb", "个"), false, true);
    html += Row("标题变色道具：", Counted("a", "个"), false, true);
    html += Row("信息置顶道具：", Counted("b", "个"), false, true);
    html += Row("内容贴图道具：", Counted("c", "个"), false, true);
    html += Row("通过验证道具：", Counted("d", "个"), false, true);
    html += Row("会员最后登陆：", "<font color=\"#767676\">" + HtmlEncode(Rs("zcdata").Text()) + "</font>", false, true);
    // A flag that is neither 1 nor 0 passes both tests by, and the status row is then written with
    // an empty value cell.
    std::string status;
    if (shop::IsVip(vip)) status += "<img src=\"img/vip.gif\"><span class=\"STYLE3\">当前状态为贵宾会员</span>";
    if (shop::IsOrdinary(vip)) {
      status += "<input type=\"button\" name=\"button2\" value=\"升级为贵宾用户\" " + std::string(kButtonStyle) +
                " onClick=\"window.open('sd_pay.asp','Sample','toolbar=no,location=no,directories=no,status=no,"
                "menubar=no,scrollbars=yes,resizable=yes,copyhistory=no,width=480,height=460')\">";
    }
    html += Row("会员商铺状态：", status, false, true);
    Response.Write(html);
    // Rs can be closed here since all fields are already in the string and the lower part of the
    // frame reads nothing from it.
    Rs.Close();
    // Ends the inner table and its cell but not the outer row, which AspClassInit closes.
    Response.Write("</table></td>\r\n");
  }
};

}  // namespace

TARVENIX_PAGE("sdlx", Class158);

}  // namespace tarvenix
