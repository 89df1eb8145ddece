// One category box: the newest approved notices of a fixed top category by
// id alone (pin days and publish time play no part), each title linked to
// its detail page with the contact and day as tooltip.
#include "pages/browse/notice_row.h"
#include "pages/home/blocks.h"
#include "pages/home/queries.h"
#include "pages/home/row_values.h"
#include "runtime/page.h"

namespace tarvenix::home {
namespace {

constexpr int64_t kTitleCharacters = 17;

}  // namespace

void WriteCategoryBox(Page& page, int64_t class1, int64_t rows) {
  constexpr OnFailure mode = OnFailure::SkipStatement;
  Response& out = page.Response;
  out.Write("<table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">\r\n");
  ForEachRow(page, mode, sql::kCategoryNotices, {class1, rows}, [&](const Recordset& rs) {
    out.Write("  <tr>\r\n"
              "    <td width=\"8%\" height=\"20\" align=\"center\"><img src=\"image/Ico_List.gif\" width=\"12\" "
              "border=\"0\"></td>\r\n"
              "    <td width=\"92%\">");
    Step(page, mode, [&] { out.Write(browse::TitleLinkStart(rs("id"), rs("name"), rs("fbsj"))); });
    Step(page, mode, [&] { out.Write(CutText(rs("biaoti"), kTitleCharacters)); });
    out.Write("</a></td>\r\n  </tr>\r\n");
  });
  out.Write("</table>\r\n");
}

}  // namespace tarvenix::home
