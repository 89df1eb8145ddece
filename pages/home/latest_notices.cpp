// The newest approved notices in the middle of the upper band: pinned ones
// first, those with more pin days higher, the newest first among equals;
// nine rows of type, title with its marks, and relative publish date.
// Always the first nine: the home page takes no page number.
#include "pages/browse/dicksj.h"
#include "pages/browse/notice_row.h"
#include "pages/home/blocks.h"
#include "pages/home/queries.h"
#include "runtime/page.h"

namespace tarvenix::home {
namespace {

constexpr int64_t kRows = 9;
constexpr int64_t kTitleCharacters = 16;
constexpr std::string_view kNoNotices = "还没有添加信息！";

void WriteRow(Page& page, const Recordset& rs) {
  Response& out = page.Response;
  constexpr OnFailure mode = OnFailure::SkipStatement;
  out.Write("  <tr>\r\n"
            "    <td width=\"8%\" height=\"26\" align=\"center\" bgcolor=\"#FFFFFF\" background=\"image/22.gif\">");
  Step(page, mode, [&] { out.Write(browse::TypeLabel(rs("leixing"), page.settings)); });
  out.Write("</td>\r\n    <td width=\"46%\" height=\"23\" align=\"left\" background=\"image/22.gif\">");
  browse::WriteTitleContent(page, rs, kTitleCharacters);
  out.Write("</td>\r\n"
            "    <td width=\"16%\" height=\"22\" align=\"center\" bgcolor=\"#fbfbfb\" background=\"image/22.gif\">");
  Step(page, mode, [&] { browse::dicksj(page, rs("fbsj")); });
  out.Write("</td>\r\n  </tr>\r\n");
}

}  // namespace

void WriteLatestNotices(Page& page) {
  page.sql = std::string(sql::kLatestNotices);
  page.Rs = Recordset();
  page.Rs.Open(page.sql, page.conn, adOpenKeyset, adLockReadOnly, {kRows});

  // From here to the end of the page body, failing statements are skipped.
  constexpr OnFailure mode = OnFailure::SkipStatement;
  bool none = false;
  Step(page, mode, [&] { none = page.Rs.Eof(); });
  if (none) {
    page.Response.Write(kNoNotices);
    Step(page, mode, [&] { page.Rs.Close(); });
    return;
  }
  page.Response.Write("<table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">\r\n");
  WalkRows(page, mode, [&](const Recordset& rs) { WriteRow(page, rs); });
  page.Response.Write("</table>\r\n");
}

}  // namespace tarvenix::home
