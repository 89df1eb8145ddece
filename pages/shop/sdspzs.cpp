// The page `sdspzs`: a shop's showcase, the owner's approved notices that
// carry a picture, each a thumbnail beside the start of its description,
// most pin days first, paged by the site setting spzs. Only reads.
#include <string>

#include "pages/shop/shop_listing.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

// vip_columns has to name each column WriteItem reads (id, tupian, memo, fbsj), or a VIP's
// showcase would miss it. The condition is appended to the SQL as it stands, hence its leading
// space and `and`. The 3 matches the cells per item and becomes the colspan of the pager row.
constexpr shop::ListingShape kShowcase{
    .vip_columns = "id, biaoti, a, b, c, fbsj, tupian, memo",
    .condition = " and tupian <> '' and tupian <> '0'",
    .columns = 3,
    .layout = shop::PagerLayout::kShowcase,
};

// How much of a description the showcase shows.
constexpr int64_t kShownCharacters = 150;

class Class159 : public shop::ShopListPage {
 public:
  explicit Class159(HostObjects& host) : ShopListPage(host, shop::FrameKind::kShowcase, kShowcase) {}

 private:
  // The owner row is not needed here, so Rs is closed before WriteListing reuses it for the
  // notices. The last row stays open for AspClassInit to close.
  void WriteContent() override {
    Response.Write(
        "<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" style=\"border-collapse: collapse\" "
        "bordercolor=\"#111111\" width=\"90%\" height=\"30\" align=\"center\">\r\n"
        "<tr>\r\n<td width=\"100%\" height=\"6\"></td>\r\n</tr>\r\n");
    Rs.Close();
    Response.Write("<tr>\r\n<td height=\"24\" valign=\"top\">\r\n");
    // spzs is the page size and huiyuansp the cap for an ordinary owner. The showcase has no
    // header row, so that callback does nothing.
    WriteListing(settings.spzs, settings.huiyuansp, [] {}, [&] { WriteItem(); });
    Response.Write("</td>\r\n");
  }

  // Runs once per notice with Rs on the current row; moving on is left to WriteSelection.
  void WriteItem() {
    const std::string id = HtmlEncode(Rs("id").Text());
    std::string html =
        "<tr>\r\n"
        "<td width=\"113\" height=\"25\" align=\"center\" valign=\"top\" style=\"border-left: 1px solid #F4F4F2; "
        "border-top: 1px solid #F4F4F2\">\r\n"
        "<table width=\"113\" height=\"122\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\" "
        "background=\"images/tupian.jpg\">\r\n<tr>\r\n<td width=\"7\" height=\"122\"></td>\r\n"
        "<td width=\"57\"><a href=\"xinfo.asp?dick=" +
        id + "\" target=\"_blank\" title=\"点击查看信息&gt;&gt;&gt;\"><img src=\"uptupian/" +
        HtmlEncode(Rs("tupian").Text()) +
        "\" width=\"82\" height=\"102\" alt=\"二手信息\" style=\"border: 1px solid #000000\"></a></td>\r\n"
        "</tr>\r\n</table>\r\n<p align=\"left\"></p></td>\r\n"
        "<td width=\"6\" height=\"168\" style=\"border-top: 1px solid #F4F4F2\"></td>\r\n"
        "<td width=\"330\" height=\"25\" valign=\"top\" style=\"border-top: 1px solid #F4F4F2; "
        "border-right: 1px solid #F4F4F2\">" +
        HtmlEncode(Left(Rs("memo").Text(), kShownCharacters)) + " [" + HtmlEncode(Rs("fbsj").Text()) +
        "] </td>\r\n</tr>\r\n";
    Response.Write(html);
  }
};

}  // namespace

TARVENIX_PAGE("sdspzs", Class159);

}  // namespace tarvenix
