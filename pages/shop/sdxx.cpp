// The page `sdxx`: a shop's notice list, the owner's approved notices, most
// pin days first, paged by the site setting flxx. Only reads.
#include <string>

#include "pages/browse/notice_row.h"
#include "pages/shop/shop_listing.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

// These eight columns are exactly the ones WriteRow reads, so a column added there must be added
// here too. The 4 is the number of cells in both the header row and WriteRow, and spans the pager
// row.
constexpr shop::ListingShape kNoticeList{
    .vip_columns = "id, biaoti, a, b, c, fbsj, llcs, hfcs",
    .condition = "",
    .columns = 4,
    .layout = shop::PagerLayout::kList,
};

constexpr std::string_view kHeaderRow =
    "<tr>\r\n"
    "<td width=\"8%\" height=\"25\" align=\"center\" style=\"border-left: 1px solid #F4F4F2; border-top: 1px solid "
    "#F4F4F2\">编号</td>\r\n"
    "<td width=\"60%\" height=\"25\" align=\"center\" style=\"border-top: 1px solid #F4F4F2\">&nbsp; "
    "信&nbsp;&nbsp; 息&nbsp;&nbsp; 标&nbsp;&nbsp; 题</td>\r\n"
    "<td width=\"10%\" height=\"25\" align=\"center\" style=\"border-top: 1px solid #F4F4F2\"> 查/回</td>\r\n"
    "<td width=\"32%\" height=\"25\" align=\"center\" style=\"border-top: 1px solid #F4F4F2; border-right: 1px "
    "solid #F4F4F2\">发布时间</td>\r\n"
    "</tr>\r\n";

// ShopListPage keeps a reference to kNoticeList rather than a copy, which works because the
// constant lives as long as the program.
class Class160 : public shop::ShopListPage {
 public:
  explicit Class160(HostObjects& host) : ShopListPage(host, shop::FrameKind::kList, kNoticeList) {}

 private:
  void WriteContent() override {
    // WriteListing opens its own set in Rs, so the owner row is given up first; vip and username
    // were saved beforehand.
    Rs.Close();
    Response.Write(
        "<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" style=\"border-collapse: collapse\" "
        "bordercolor=\"#111111\" width=\"90%\" height=\"30\" align=\"center\">\r\n"
        "<tr>\r\n<td width=\"100%\" height=\"6\"></td>\r\n</tr>\r\n"
        "<tr>\r\n<td height=\"24\">\r\n");
    WriteListing(
        settings.flxx, settings.huiyuanxx, [&] { Response.Write(kHeaderRow); }, [&] { WriteRow(); });
    Response.Write("</td>\r\n");
  }

  void WriteRow() {
    const std::string a = Rs("a").Text();
    std::string title = HtmlEncode(Rs("biaoti").Text());
    // The title is encoded before it is wrapped, so the font tag stays markup. With a = "FF0000"
    // the colour becomes #FF0000; "0" leaves the title plain.
    if (a != "0") title = "<font color=\"#" + HtmlEncode(a) + "\">" + title + "</font>";
    // k counts from 0 and restarts on each page, so the first notice of page 2 is numbered 1
    // again.
    std::string html = "<tr>\r\n<td height=\"25\" align=\"center\" style=\"border-left: 1px solid #F4F4F2\">" +
                       std::to_string(k + 1) + "</td>\r\n<td height=\"25\"><p align=\"left\">";
    if (Rs("c") == Variant(1)) html += "<img src=\"images/num/pic.gif\" border=\"0\">";
    html += "<a href=\"xinfo.asp?dick=" + HtmlEncode(Rs("id").Text()) + "\" target=\"_blank\">" + title + "</a>";
    html += browse::PinDigits(Rs("b"));
    html += "</td>\r\n<td height=\"25\" align=\"center\">" + HtmlEncode(Rs("llcs").Text()) + "/" +
            HtmlEncode(Rs("hfcs").Text()) + "</td>\r\n";
    const Variant& fbsj = Rs("fbsj");
    // A value that DateValue cannot read as a date is shown as its encoded text instead of failing
    // the page.
    const std::optional<DateTime> published = DateValue(fbsj);
    html += "<td height=\"25\" align=\"center\" style=\"border-right: 1px solid #F4F4F2\">" +
            (published ? ShortDateText(*published) : HtmlEncode(fbsj.Text())) + "</td>\r\n</tr>\r\n";
    Response.Write(html);
  }
};

}  // namespace

TARVENIX_PAGE("sdxx", Class160);

}  // namespace tarvenix
