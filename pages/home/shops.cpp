// The newest shops in the middle column: members that have a shop, newest
// member first (not newest shop), each linked to its shop front in a new
// window, with a mark for VIP members.
#include "pages/home/blocks.h"
#include "pages/home/queries.h"
#include "pages/home/row_values.h"
#include "runtime/page.h"

namespace tarvenix::home {
namespace {

constexpr int64_t kRows = 7;
constexpr int64_t kNameCharacters = 17;
constexpr std::string_view kVipMark = "<img src=\"img/dian.gif\" title=\"当前状态为贵宾会员\" border=\"0\">";

}  // namespace

void WriteShops(Page& page) {
  constexpr OnFailure mode = OnFailure::SkipStatement;
  Response& out = page.Response;
  ForEachRow(page, mode, sql::kShops, {kRows}, [&](const Recordset& rs) {
    out.Write("<table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">\r\n"
              "  <tr>\r\n    <td height=\"20\">·");
    Step(page, mode, [&] {
      out.Write("<a href=\"sdindex.asp?username=" + UrlEncode(rs("username").Text()) + "\" target=\"_blank\">");
    });
    Step(page, mode, [&] { out.Write(CutText(rs("sdname"), kNameCharacters)); });
    out.Write("</a>");
    Step(page, mode, [&] {
      if (HoldsNumber(rs("vip"), 1)) out.Write(kVipMark);
    });
    out.Write("</td>\r\n  </tr>\r\n</table>\r\n");
  });
}

}  // namespace tarvenix::home
