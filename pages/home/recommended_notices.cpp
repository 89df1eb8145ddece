// The notices the administrators recommend for the text list, in the right
// column: the approved ones, newest first.
#include "pages/home/blocks.h"
#include "pages/home/queries.h"
#include "pages/home/row_values.h"
#include "runtime/page.h"

namespace tarvenix::home {
namespace {

constexpr std::string_view kTextRecommendation = "tui";
constexpr int64_t kRows = 15;
constexpr int64_t kTitleCharacters = 12;

}  // namespace

void WriteRecommendedNotices(Page& page) {
  ForEachRow(page, OnFailure::EndBody, sql::kRecommendedNotices, {kTextRecommendation, kRows},
             [&](const Recordset& rs) {
               page.Response.Write(
                   "<table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">\r\n"
                   "  <tr>\r\n    <td height=\"20\">·<a href=\"" +
                   NoticeHref(rs("id")) + "\" target=\"_blank\">" + CutText(rs("biaoti"), kTitleCharacters) +
                   "</a></td>\r\n  </tr>\r\n</table>\r\n");
             });
}

}  // namespace tarvenix::home
