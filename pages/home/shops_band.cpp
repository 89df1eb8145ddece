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

std::string RightHandCell() {
  return "<table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">\r\n"
         "  <tr>\r\n    <td align=\"center\"><img src=\"ad/adceshi2.gif\" width=\"236\" height=\"58\" "
         "border=\"0\"></td>\r\n  </tr>\r\n"
         "  <tr>\r\n    <td height=\"6\"></td>\r\n  </tr>\r\n"
         "  <tr>\r\n    <td align=\"center\">" +
         ForumScript() +
         "</td>\r\n  </tr>\r\n"
         "</table>\r\n";
}

constexpr std::string_view kBoxPicture =
    "<table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">\r\n"
    "  <tr>\r\n    <td align=\"center\"><img src=\"ad/adceshi.gif\" width=\"217\" height=\"45\" "
    "border=\"0\"></td>\r\n  </tr>\r\n"
    "</table>\r\n";

}  // namespace

void WriteShopsBand(Page& page) {
  Response& out = page.Response;
  // Row 14: the headings of category 20 and of the shops (same window).
  out.Write(std::string(kRowStart) + Cell(1, 5, 1, CategoryLink(kCategory, Slice(14, 1, 250, 35), "")) +
            Cell(6, 8, 1, Linked("sdlist.asp", Slice(14, 6, 250, 35))) + Cell(9, 15, 1, Slice(14, 9, 260, 35)) +
            RowEnd(35));
  // Row 15: a strip over the left and middle; the right-hand cell.
  out.Write(std::string(kRowStart) + Cell(1, 9, 1, Slice(15, 1, 510, 6)) +
            Cell(10, 15, 4, RightHandCell(), " valign=\"top\"") + RowEnd(6));
  // Rows 16 to 18: the box with its picture, the shops, the news heading
  // and the news.
  out.Write(std::string(kRowStart) + Gutter(1, 1, 3) + CellStart(2, 4, 3, kWhiteTop));
  WriteCategoryBox(page, kCategory, kCategoryRows);
  out.Write(std::string(kBoxPicture) + std::string(kCellEnd) + Gutter(5, 6, 3) + CellStart(7, 7, 1, kWhiteTop));
  WriteShops(page);
  out.Write(std::string(kCellEnd) + Gutter(8, 9, 3) + RowEnd(1));
  out.Write(std::string(kRowStart) + Cell(7, 7, 1, Linked("hylist.asp", Slice(17, 7, 228, 44))) + RowEnd(44));
  out.Write(std::string(kRowStart) + CellStart(7, 7, 1, kWhiteTop));
  WriteIndustryNews(page);
  out.Write(std::string(kCellEnd) + RowEnd(1));
  // Two full-width pictures close the band.
  out.Write(FullRow(Slice(21, 1, 760, 8), 8) + FullRow(Slice(22, 1, 760, 20), 20));
}

}  // namespace tarvenix::home
