/*
 * Builds the HTML of the directory's link column as one string, in a full and a shorter form.
 * ColumnDocument lays the panels down from top to bottom, each one a row of a single outer table
 * that the head opens and the last line closes. The link panels pass through LinkPanelRows, which
 * turns a fixed list from the site data into cells and adds one more cell for the "more" link.
 * Nothing here reads a request or keeps state, so the same argument gives the same text each time.
 */
#include "pages/directory/left_panels.h"

#include <span>
#include <string_view>
#include <vector>

#include "pages/directory/site_data.h"
#include "platform/text/encode.h"

namespace tarvenix::directory {
namespace {

// Ends with the outer table open, so whatever is appended next must be table rows until
// ColumnDocument writes the end tags.
constexpr std::string_view kDocumentHead =
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
    "\"http://www.w3.org/TR/html4/loose.dtd\">\r\n"
    "<html>\r\n"
    "<head>\r\n"
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\r\n"
    "<title>无标题文档</title>\r\n"
    "</head>\r\n"
    "<body>\r\n"
    "<table width=\"185\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">\r\n";

std::string SpacerRow(int height) {
  return "  <tr>\r\n    <td height=\"" + std::to_string(height) + "\"></td>\r\n  </tr>\r\n";
}

// Opens a row of the outer table and, within it, the panel's own table with its heading row;
// kPanelClose ends both. The heading goes in unencoded, so it has to be valid markup already.
std::string PanelOpen(std::string_view heading, int columns, bool full_width_heading = false) {
  std::string out =
      "  <tr>\r\n    <td><table width=\"180\" align=\"right\" border=\"0\" cellpadding=\"2\" cellspacing=\"1\" "
      "bgcolor=\"#FFFFFF\">\r\n"
      "      <tr>\r\n        <td height=\"20\"";
  if (columns > 1) out += " colspan=\"" + std::to_string(columns) + "\"";
  if (full_width_heading) out += " width=\"100%\"";
  out += " background=\"images/url/yellowback.gif\"><font color=\"#383838\"><b>&nbsp;&nbsp; " + std::string(heading) +
         "</b></font></td>\r\n      </tr>\r\n";
  return out;
}

constexpr std::string_view kPanelClose = "    </table></td>\r\n  </tr>\r\n";

std::string Anchor(const OutsideLink& link) {
  return "<a href=\"" + HtmlEncode(link.address) + "\"" + (link.new_window ? " target=\"_blank\"" : "") + ">" +
         HtmlEncode(link.label) + "</a>";
}

// A link panel: the cells row by row, the "more" link in the last one.
// `widths[c]` is written on the cells of column c in the rows up to
// `width_rows`; `paragraph_rows` rows put each link in a paragraph.
struct LinkPanel {
  std::string_view heading;
  // Its size is also the column count. It must not be empty, because LinkPanelRows divides by that
  // count and steps its loop by it.
  std::vector<std::string_view> widths;
  int width_rows;
  int paragraph_rows;
};

// Cuts the cells into rows as wide as the panel. The 35 famous sites and the extra cell make 36,
// which fill 12 rows of three; a list that does not divide evenly would end in a short row without
// filler cells.
std::string LinkPanelRows(const LinkPanel& panel, std::span<const OutsideLink> links, const std::string& more) {
  const std::size_t columns = panel.widths.size();
  std::vector<std::string> cells;
  for (const OutsideLink& link : links) cells.push_back(Anchor(link));
  cells.push_back(more);
  std::string out = PanelOpen(panel.heading, static_cast<int>(columns));
  for (std::size_t at = 0; at < cells.size(); at += columns) {
    const int row = static_cast<int>(at / columns);
    out += "      <tr>\r\n";
    for (std::size_t c = 0; c < columns && at + c < cells.size(); ++c) {
      out += "        <td";
      if (row < panel.width_rows) out += " width=\"" + std::string(panel.widths[c]) + "\"";
      out += " bgcolor=\"#F4F4F4\" align=\"center\">";
      if (row < panel.paragraph_rows) {
        out += "<p style=\"margin-top: 2\">" + cells[at + c] + "</p>";
      } else {
        out += cells[at + c];
      }
      out += "</td>\r\n";
    }
    out += "      </tr>\r\n";
  }
  out += kPanelClose;
  return out;
}

std::string MoreImage(std::string_view href, bool new_window) {
  return "<a href=\"" + HtmlEncode(href) + "\"" + (new_window ? " target=\"_blank\"" : "") +
         "><img src=\"images/url/more.2.gif\" border=\"0\"></a>";
}

// Each select opens the chosen club through its onchange script, so a link's new_window flag plays
// no part here. The first option shows the list's heading and carries no address.
std::string FootballBlock() {
  std::string out = PanelOpen("足球世界", 1, /*full_width_heading=*/true);
  out +=
      "      <tr>\r\n        <td bgcolor=\"#F4F4F4\"><div align=\"center\">\r\n"
      "          <table width=\"50\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\"><tr><td "
      "height=\"8\"></td></tr></table>\r\n"
      "          <table width=\"130\" border=\"0\" cellpadding=\"2\" cellspacing=\"0\" bgcolor=\"#FFF9EE\">\r\n";
  for (std::size_t n = 0; n < kClubLists.size(); ++n) {
    const ClubList& list = kClubLists[n];
    out += "            <tr>\r\n              <td height=\"20\"";
    if (n < 3) out += " width=\"100%\"";
    out += " bgcolor=\"#F4F4F4\" class=\"f12\"><div align=\"center\"><select size=\"1\" "
           "onchange=\"javascript:window.open(this.options[this.selectedIndex].value)\">\r\n"
           "                <option selected>" +
           std::string(list.heading) + "</option>\r\n";
    for (const OutsideLink& club : list.clubs) {
      out += "                <option value=\"" + HtmlEncode(club.address) + "\">" + HtmlEncode(club.label) +
             "</option>\r\n";
    }
    out += "              </select></div></td>\r\n            </tr>\r\n";
  }
  out += "          </table>\r\n        </div></td>\r\n      </tr>\r\n";
  out += kPanelClose;
  return out;
}

std::string AdvertisementRow(std::string_view adid) {
  return "  <tr>\r\n    <td height=\"70\"><div align=\"center\"><script language=\"JavaScript\" "
         "src=\"ads/ad.asp?adid=" +
         std::string(adid) + "\"></script></div></td>\r\n  </tr>\r\n";
}

}  // namespace

// The two forms differ in two places: the target of the "more" link in the tools panel, and the
// football and advertisement rows at the end.
std::string ColumnDocument(bool full) {
  std::string out(kDocumentHead);
  out += SpacerRow(6);
  out += LinkPanelRows({"名站导航", {"32%", "33%", "35%"}, 12, 12}, kFamousSites,
                       MoreImage("sc.asp?classid=" + std::to_string(kFamousSitesMore), false));
  out += SpacerRow(10);
  // 13 tools and the extra cell make 14, so the widths reach all 7 rows while the paragraph
  // applies to the first row alone.
  out += LinkPanelRows({"实用工具", {"49%", "51%"}, 7, 1}, kToolSites,
                       full ? MoreImage(kToolSitesMore, false) : MoreImage("bianmin.asp", false));
  out += SpacerRow(10);
  // 11 links and the extra cell make 6 rows, of which only the first carries widths.
  out += LinkPanelRows({"常用软件", {"49%", "51%"}, 1, 0}, kSoftwareSites, MoreImage(kSoftwareSitesMore, true));
  if (full) {
    out += SpacerRow(10);
    out += FootballBlock();
    out += AdvertisementRow("www01");
    out += AdvertisementRow("www02");
    out += AdvertisementRow("www03");
  }
  out += "</table>\r\n</body>\r\n</html>\r\n";
  return out;
}

}  // namespace tarvenix::directory
