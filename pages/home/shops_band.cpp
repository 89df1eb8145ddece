// The band under the showcase: on the left the box of category 20, in the
// middle the shops over the industry news, on the right an advertisement
// picture over the discussion forum's script. The right-hand cell comes
// first in the page, then the box, the shops and the news.
#include "pages/home/bands.h"
#include "pages/home/blocks.h"
#include "pages/home/box_cells.h"
#include "pages/home/grid.h"
#include "runtime/page.h"

namespace tarvenix::home {

using namespace grid;

namespace {

constexpr int64_t kCategory = 20;
constexpr int64_t kCategoryRows = 14;
constexpr std::string_view kWhiteTop = " valign=\"top\" bgcolor=\"#FFFFFF\"";

// The right-hand cell's content around the forum's script.
constexpr std::string_view kRightHandStart =
    "<table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">\r\n"
    "  <tr>\r\n    <td align=\"center\"><img src=\"ad/adceshi2.gif\" width=\"236\" height=\"58\" "
    "border=\"0\"></td>\r\n  </tr>\r\n"
    "  <tr>\r\n    <td height=\"6\"></td>\r\n  </tr>\r\n"
    "  <tr>\r\n    <td align=\"center\">";
constexpr std::string_view kRightHandEnd =
    "</td>\r\n  </tr>\r\n"
    "</table>\r\n";

constexpr std::string_view kBoxPicture =
    "<table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">\r\n"
    "  <tr>\r\n    <td align=\"center\"><img src=\"ad/adceshi.gif\" width=\"217\" height=\"45\" "
    "border=\"0\"></td>\r\n  </tr>\r\n"
    "</table>\r\n";

}  // namespace

void WriteShopsBand(Page& page) {
  Response& out = page.Response;
  Markup m;
  // Row 14: the headings of category 20 and of the shops (same window).
  m.RowStart().CellStart(1, 5, 1);
  CategoryLinkStart(m, kCategory, "").Slice(14, 1, 250, 35).LinkEnd().CellEnd();
  m.CellStart(6, 8, 1).LinkStart("sdlist.asp").Slice(14, 6, 250, 35).LinkEnd().CellEnd();
  m.CellStart(9, 15, 1).Slice(14, 9, 260, 35).CellEnd().RowEnd(35);
  // Row 15: a strip over the left and middle; the right-hand cell.
  m.RowStart().CellStart(1, 9, 1).Slice(15, 1, 510, 6).CellEnd();
  m.CellStart(10, 15, 4, " valign=\"top\"").Text(kRightHandStart).Text(ForumScript()).Text(kRightHandEnd);
  m.CellEnd().RowEnd(6);
  // Rows 16 to 18: the box with its picture, the shops, the news heading
  // and the news.
  m.RowStart().Gutter(1, 1, 3).CellStart(2, 4, 3, kWhiteTop).WriteTo(out);
  WriteCategoryBox(page, kCategory, kCategoryRows);
  m.Text(kBoxPicture).CellEnd().Gutter(5, 6, 3).CellStart(7, 7, 1, kWhiteTop).WriteTo(out);
  WriteShops(page);
  m.CellEnd().Gutter(8, 9, 3).RowEnd(1);
  m.RowStart().CellStart(7, 7, 1).LinkStart("hylist.asp").Slice(17, 7, 228, 44).LinkEnd().CellEnd().RowEnd(44);
  m.RowStart().CellStart(7, 7, 1, kWhiteTop).WriteTo(out);
  WriteIndustryNews(page);
  m.CellEnd().RowEnd(1);
  // Two full-width pictures close the band.
  m.FullRowStart().Slice(21, 1, 760, 8).FullRowEnd(8);
  m.FullRowStart().Slice(22, 1, 760, 20).FullRowEnd(20).WriteTo(out);
}

}  // namespace tarvenix::home
