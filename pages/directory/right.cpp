// The page `right`: the directory home's main column. Its grid of approved
// top categories is the one part read from the database, through the
// carrying page's connection, which the column closes when the grid is done.
#include <string>
#include <string_view>

#include "includes/connection_fragments.h"
#include "pages/directory/columns.h"
#include "pages/directory/site_data.h"
#include "platform/text/encode.h"
#include "platform/text/number.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

// Ends inside the category table, just after its heading row. The grid's rows follow directly, and
// the text kept in `rest` begins by closing that table. The heading spans 8 columns, the same 8
// that the grid loop counts by.
constexpr std::string_view kDocumentHead =
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
    "\"http://www.w3.org/TR/html4/loose.dtd\">\r\n"
    "<html>\r\n"
    "<head>\r\n"
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\r\n"
    "<title>无标题文档</title>\r\n"
    "<style type=\"text/css\">\r\n"
    "<!--\r\n"
    ".line {line-height: 17px}\r\n"
    ".样式3 {color: #000000}\r\n"
    ".style1 {color: #292929; font-weight: bold}\r\n"
    "-->\r\n"
    "</style>\r\n"
    "</head>\r\n"
    "\r\n"
    "<body>\r\n"
    "<table width=\"542\" border=\"0\" align=\"center\" cellpadding=\"0\" cellspacing=\"0\">\r\n"
    "  <tr>\r\n    <td height=\"6\"></td>\r\n  </tr>\r\n"
    "</table>\r\n"
    "<table width=\"542\" border=\"0\" align=\"center\" cellpadding=\"0\" cellspacing=\"0\">\r\n"
    "  <tr>\r\n    <td>\r\n"
    "      <table border=\"0\" cellpadding=\"2\" cellspacing=\"1\" width=\"100%\" bgcolor=\"#FFFFFF\" "
    "id=\"AutoNumber7\">\r\n"
    "        <tr>\r\n          <td colspan=\"8\" width=\"100%\" height=\"20\" "
    "background=\"images/url/greenback.gif\">&nbsp;<span class=\"style1\">分类导航</span></td>\r\n        </tr>\r\n"
    "        ";

constexpr std::string_view kCellOpen = "<td width='12%' bgcolor='#F4F4F4' align='center'>";

// In cell order: the heading, seven links and the "more" image. The nine widths add up to 100%.
constexpr std::string_view kThemedWidths[9] = {"8%", "12%", "13%", "13%", "12%", "11%", "11%", "11%", "9%"};

// Row 14 gets 20, row 10 and the rows from 17 on get 22, and the others get 21. The heights belong
// to positions, not subjects, so a row inserted into kThemedRows shifts the subjects onto other
// heights.
int ThemedRowHeight(int row) {  // rows counted from 1
  if (row == 14) return 20;
  if (row == 10 || row >= 17) return 22;
  return 21;
}

// Label and address are encoded here, but css_class is written as it stands. An empty css_class
// leaves the attribute out.
std::string Anchor(const directory::OutsideLink& link, std::string_view css_class = {}) {
  std::string out = "<a href=\"" + HtmlEncode(link.address) + "\"";
  if (link.new_window) out += " target=\"_blank\"";
  if (!css_class.empty()) out += " class=\"" + std::string(css_class) + "\"";
  return out + ">" + HtmlEncode(link.label) + "</a>";
}

std::string ThemedPanel() {
  std::string out =
      "      <table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\" style=\"border-collapse: "
      "collapse\" id=\"AutoNumber8\">\r\n"
      "        <tr>\r\n          <td height=\"8\"></td>\r\n        </tr>\r\n      </table>\r\n"
      "      <table border=\"0\" cellpadding=\"2\" cellspacing=\"1\" id=\"AutoNumber7\" width=\"100%\" "
      "bgcolor=\"#FFFFFF\">\r\n"
      "        <tr>\r\n          <td colspan=\"9\" height=\"20\" background=\"images/url/green.gif\">&nbsp;<font "
      "color=\"#292929\"><b>实用酷站</b></font></td>\r\n        </tr>\r\n";
  int row = 0;
  for (const directory::ThemedRow& themed : directory::kThemedRows) {
    ++row;
    const std::string height = " height=\"" + std::to_string(ThemedRowHeight(row)) + "\"";
    // Widths are written in the first row alone, where they serve the columns of the whole table;
    // later rows get an empty string.
    auto width = [&](int cell) {
      return row == 1 ? " width=\"" + std::string(kThemedWidths[cell]) + "\"" : std::string();
    };
    out += "        <tr bgcolor=\"#EFFFD6\">\r\n";
    out += "          <td" + width(0) + height + " bgcolor=\"#EEEEEE\" align=\"center\"><font color=\"#B84A00\">" +
           std::string(themed.heading) + "</font></td>\r\n";
    // Cells 1 to 7 take links 0 to 6, so a themed row must supply seven links. Cell 0 is the
    // heading and cell 8 the "more" image.
    for (int cell = 1; cell <= 7; ++cell) {
      out += "          <td" + width(cell) + height + " bgcolor=\"#F4F4F4\" align=\"center\">" +
             Anchor(themed.links[cell - 1]) + "</td>\r\n";
    }
    // Leads to the `sc` page, which sends the visitor back to the directory's home if no category
    // has this classid.
    out += "          <td" + width(8) + height + " bgcolor=\"#F4F4F4\" align=\"center\"><a href=\"sc.asp?classid=" +
           std::to_string(themed.classid) + "\"><img src=\"images/url/more.3.gif\" border=\"0\"></a></td>\r\n";
    out += "        </tr>\r\n";
  }
  out += "      </table>\r\n";
  return out;
}

// Sets four portals side by side: a strip of headings, then the rows of kPortalCells below it. The
// two are separate tables matched only by position, so heading k must describe column k of the
// data.
std::string PortalPanel() {
  static constexpr std::string_view kHeadings[4] = {"::: 新 浪 导 航 :::", "::: 搜 狐 导 航 :::",
                                                    "::: 网 易 导 航 :::", "::: TOM 导 航 :::"};
  std::string out =
      "      <table width=\"94%\" height=\"10\" border=\"0\" align=\"center\" cellpadding=\"0\" cellspacing=\"0\" "
      "style=\"border-collapse: collapse\" bordercolor=\"#FF6600\" id=\"AutoNumber8\">\r\n"
      "        <tr>\r\n          <td width=\"100%\"><a href=\"" +
      HtmlEncode(directory::kAdvertisementLink) +
      "\" target=\"_blank\"><script language=\"JavaScript\" src=\"ads/ad.asp?adid=www04\"></script></a>\r\n"
      "          <table width=\"100%\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\">\r\n"
      "            <tr>\r\n              <td colspan=\"2\">\r\n"
      "                <table width=\"100%\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\" "
      "bgcolor=\"#FFFFFF\">\r\n                  <tr align=\"center\">\r\n";
  for (int k = 0; k < 4; ++k) {
    out += "                    <td width=\"145\" height=\"25\" style=\"border-right: 1px solid #999999";
    // Every heading cell draws its right border. The first adds a left one, which closes the strip
    // without doubling the lines between neighbours.
    if (k == 0) out += "; border-left: 1px solid #999999";
    // k runs from 0 to 3, which gives the images 003.gif to 006.gif.
    out += "\" background=\"images/00" + std::to_string(k + 3) + ".gif\"><span class=\"样式3\">" +
           std::string(kHeadings[k]) + "</span></td>\r\n";
  }
  out +=
      "                  </tr>\r\n                </table>\r\n"
      "                <table width=\"100%\" border=\"0\" cellpadding=\"0\" cellspacing=\"1\" bgcolor=\"#FFFFFF\" "
      "id=\"AutoNumber7\">\r\n";
  for (std::size_t row = 0; row < directory::kPortalCells.size(); ++row) {
    out += "                  <tr align=\"center\" bgcolor=\"" + std::string(row % 2 == 0 ? "#eeeeee" : "#ffffff") +
           "\">\r\n";
    for (const auto& cell : directory::kPortalCells[row]) {
      out += "                    <td";
      if (row < 6) out += " width=\"145\"";
      out += " height=\"24\">";
      for (std::size_t n = 0; n < cell.size(); ++n) {
        if (n > 0) out += " ";
        // Counting from 0, the class goes on no link in row 0, on the fourth link alone in row 1,
        // and on every link from row 2 down. The .line rule in kDocumentHead sets the line height
        // for it.
        const bool line = row >= 2 || (row == 1 && n == 3);
        out += Anchor(cell[n], line ? "line" : "");
      }
      out += "</td>\r\n";
    }
    out += "                  </tr>\r\n";
  }
  out +=
      "                </table>\r\n              </td>\r\n            </tr>\r\n          </table>\r\n"
      "          </td>\r\n        </tr>\r\n      </table>\r\n";
  return out;
}

}  // namespace

namespace fragment {

// Needs page.conn to be open already. It leaves newly constructed objects in page.conn and
// page.Rs, so the caller cannot go on querying through the old connection.
void right(Page& page) {
  page.Response.Write(kDocumentHead);
  // Approved top categories, eight to a row; a short last row is left open,
  // as the table's end tag follows it.
  std::string grid;
  page.Rs = Recordset();
  page.Rs.Open("select * from feilei where topclass=0 and verity=1 order by classid", page.conn);
  // Counts from 1, so that remainder 1 opens a row and remainder 0 closes it. With 10 categories,
  // rows open at 1 and 9, and the loop closes only the first, at 8. With none, the grid stays
  // empty and the table keeps just its heading row.
  int64_t jishu = 1;
  for (; !page.Rs.Eof(); page.Rs.MoveNext(), ++jishu) {
    if (jishu % 8 == 1) grid += "<tr>";
    grid += kCellOpen;
    grid += "<a href='sc.asp?classid=";
    AppendDecimal(grid, page.Rs("classid").Integer());
    grid += "'>";
    grid += AttributeEncode(page.Rs("classname").Text());
    grid += "</a></td>";
    if (jishu % 8 == 0) grid += "</tr>";
  }
  page.Response.Write(grid);
  // The recordset is closed before the connection it was opened on.
  page.Rs.Close();
  page.conn.Close();
  page.Rs = Recordset();
  page.conn = Connection();
  // Built by the first request that gets here and kept until the process ends, which works because
  // both panels use fixed data alone. Only the category grid is made afresh for each request.
  static const std::string rest = "      </table>\r\n" + ThemedPanel() + PortalPanel() +
                                  "    </td>\r\n  </tr>\r\n</table>\r\n</body>\r\n</html>\r\n";
  page.Response.Write(rest);
}

}  // namespace fragment

namespace {

class Class154 : public Page {
 public:
  using Page::Page;
  // Alone (an address typed or kept) it opens the connection the carrying
  // page would have opened, so that the grid and the rest are there too.
  void AspClassInit() override {
    fragment::conn1(*this);
    fragment::right(*this);
  }
};

}  // namespace

TARVENIX_PAGE("right", Class154);

}  // namespace tarvenix
