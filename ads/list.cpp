// The page `ads/list`: every advertisement, or with action=stop the stopped
// ones, ten to a page, newest first, with their counters and the links to
// edit, generate and delete them. Changes nothing.
#include <algorithm>
#include <string>

#include "ads/ad_admin_text.h"
#include "ads/ads_fragments.h"
#include "platform/text/encode.h"
#include "platform/text/script.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

// delad answers the delete link's onClick: returning false on a cancelled question keeps the
// browser from following the link.
constexpr std::string_view kHead =
    "<html>\r\n"
    "<head>\r\n"
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\r\n"
    "<title>VEXO System</title>\r\n"
    "<script language=\"javascript\">\r\n"
    "function delad(){\r\n"
    "if(confirm(\"确定要删除这则广告么?删除后不可以再恢复哦!?\"))\r\n"
    "return true;\r\n"
    "else\r\n"
    "return false;\r\n"
    "}\r\n"
    "</script>\r\n"
    "<link href=\"../admin/Style.css\" rel=\"stylesheet\" type=\"text/css\">\r\n"
    "<style type=\"text/css\">\r\n.style1 {color: #FFFFFF; font-weight: bold;}\r\n</style>\r\n"
    "</head>\r\n"
    "<body>\r\n";

// The stop mark's three conditions, evaluated by the database; ? is today.
constexpr std::string_view kStopCondition =
    "(ADStopViews <> 0 AND ADViews > ADStopViews) OR (ADStopHits <> 0 AND ADHits > ADStopHits) "
    "OR date(ADStopDate) <= ?";

// Counts the matching rows first, then fetches a single page of them and writes one block of table
// rows for each. curpage and the current row of Rs are shared state: Pager reads the first, Block
// the second.
class Class102 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::ads::cookies(*this);
    fragment::ads::conn(*this);
    Response.Write(kHead);
    Pagesize = 10;
    const std::string page = Request.QueryString("page");
    // A missing page number means the first page; numbers out of range are corrected once the page
    // count is known.
    curpage = page.empty() ? 1 : CInt(Variant(page));
    const bool stopped = Request.QueryString("action") == "stop";
    // Taken once, so all rows of the answer and the stop query are judged by the same moment.
    const DateTime now = Now();
    Params params;
    sql = "SELECT * FROM ad";
    std::string count_sql = "SELECT COUNT(*) FROM ad";
    // Both statements get the same condition and the same parameter; if they differed, the page
    // count would not fit the rows listed. The condition is a chain of ORs, so joining another one
    // with AND would need parentheses around it.
    if (stopped) {
      sql += " WHERE " + std::string(kStopCondition);
      count_sql += " WHERE " + std::string(kStopCondition);
      // SQLite's date() gives ten characters, YYYY-MM-DD, so the time of day is cut off before the
      // comparison. An advertisement whose stop date is today already counts as stopped.
      params.push_back(now.Text().substr(0, 10));
    }
    sql += " ORDER BY id DESC";
    const int64_t rows = conn.Scalar(count_sql, params).Integer();
    // Ends the page here, which also guarantees a page count of at least 1 further down.
    if (rows == 0) {
      Response.Write(stopped ? "<table width=\"100%\" height=\"200\" border=\"0\" align=\"center\" cellpadding=\"0\" "
                               "cellspacing=\"0\"><tr><td align=\"center\"><font color=\"#990000\">暂时没有过期广告！"
                               "</font></td></tr></table>"
                             : "<table width=\"100%\" height=\"200\" border=\"0\" align=\"center\" cellpadding=\"0\" "
                               "cellspacing=\"0\"><tr><td align=\"center\" bgcolor=\"#DEDBEF\">暂时没有任何广告！-- "
                               "<a href=\"add.asp\">立即添加新广告</a></td></tr></table>");
      Response.End();
    }
    // Rounds up: 20 rows give 29 / 10 = 2 pages, 21 rows give 30 / 10 = 3.
    const int64_t page_count = (rows + Pagesize - 1) / Pagesize;
    // With 3 pages, page=0 becomes 1 and page=99 becomes 3. std::clamp needs its lower bound not
    // above the upper one, which holds because rows is not 0.
    curpage = std::clamp<int64_t>(curpage, 1, page_count);
    Rs.OpenPage(sql, conn, Pagesize, curpage, params, rows);

    std::string out =
        "<table width=\"100%\" border=\"0\" cellpadding=\"3\" cellspacing=\"1\" bgcolor=\"#ADAED6\">\r\n"
        "<tr bgcolor=\"#BDBEDE\">\r\n"
        "<td width=\"200\" height=\"28\" bgcolor=\"#6D6FAA\"><span class=\"style1\" style=\"font-size:9pt\">广告列表</span></td>\r\n"
        "<td align=\"right\">" +
        Pager(stopped, page_count) +
        "</td>\r\n"
        "</tr>\r\n"
        "</table>\r\n"
        "<table width=\"100%\" border=\"0\" cellpadding=\"3\" cellspacing=\"1\" bgcolor=\"#ADAED6\">\r\n";
    Response.Write(out);
    i = 0;
    // The last page may run out of rows before Pagesize is reached: with 21 rows, page 3 writes
    // one block.
    while (!Rs.Eof() && i < Pagesize) {
      // Block reads the row Rs stands on, so it has to come before MoveNext.
      Response.Write(Block(now));
      ++i;
      Rs.MoveNext();
    }
    Response.Write("</table>\r\n</body>\r\n</html>\r\n");
    Rs.Close();
    conn.Close();
    conn = Connection();
  }

  // Mind the order: views come before their limit, but the limit on hits comes before the hits.
  // All of these are Variants, so swapped arguments would still compile. The stopped list is
  // selected by kStopCondition instead, so the two tests have to agree.
  bool IsStop(const Variant& ADViews, const Variant& ADStopViews, const Variant& ADStopHits, const Variant& ADHits,
              const Variant& ADStopDate, const DateTime& now) {
    return Procedure("IsStop", [&] { return IsAdStopped(ADViews, ADStopViews, ADStopHits, ADHits, ADStopDate, now); });
  }
  std::string ShowAdType(const Variant& ADType, const Variant& ADSrc) {
    return Procedure("ShowAdType", [&] { return AdKindText(ADType, ADSrc); });
  }

  // Pagesize is a divisor and must not be 0; curpage counts from 1.
  int64_t Pagesize = 10, curpage = 1, i = 0;

 private:
  // Relies on curpage already being clamped. On page 2 of 3 the links lead to 1, 1, 3 and 3; on a
  // single page all four are plain text.
  std::string Pager(bool stopped, int64_t page_count) const {
    // Carries the stop filter along, otherwise turning the page would fall back to the full list.
    // The ampersand is written as an entity because the text goes into an href.
    const std::string link = stopped ? "?action=stop&amp;page=" : "?page=";
    std::string out;
    if (curpage == 1) {
      out += "首页 上一页 ";
    } else {
      out += "<a href=\"" + link + "1\">首页</a> <a href=\"" + link + std::to_string(curpage - 1) + "\">上一页</a> ";
    }
    if (curpage == page_count) {
      out += "下一页 尾页&nbsp;";
    } else {
      out += "<a href=\"" + link + std::to_string(curpage + 1) + "\">下一页</a> <a href=\"" + link +
             std::to_string(page_count) + "\">尾页</a>&nbsp;";
    }
    return out;
  }

  // Writes four table rows per advertisement. The first has four cells and the others two cells of
  // colspan 2, so a change to the columns affects all four.
  std::string Block(const DateTime& now) {
    const std::string id = Rs("id").Text();
    const std::string ADID = Rs("ADID").Text();
    const Variant ADType = Rs("ADType");
    const std::string ADSrc = Rs("ADSrc").Text();
    const std::string ADLink = Rs("ADLink").Text();
    std::string out = "<tr bgcolor=\"#eeeeee\">\r\n<td width=\"20%\" height=\"25\">名称：" + HtmlEncode(ADID) + " ";
    // The mark also appears in the full list, where stopped and running advertisements are mixed.
    if (IsStop(Rs("ADViews"), Rs("ADStopViews"), Rs("ADStopHits"), Rs("ADHits"), Rs("ADStopDate"), now))
      out += " <font color=#B00000>(已过期)</font>";
    // Edit and delete take the row's id, while createjs.asp gets the ADID under the same parameter
    // name. Being free text, the ADID is encoded for the address and then for the attribute.
    out += "</td>\r\n<td width=\"20%\">显示：" + HtmlEncode(Rs("ADViews").Text()) +
           "</td>\r\n<td width=\"20%\">点击：" + HtmlEncode(Rs("ADHits").Text()) +
           "</td>\r\n<td width=\"40%\">管理：<a href=\"edit.asp?id=" + id +
           "\">编辑</a>&nbsp;&nbsp;<a href=\"createjs.asp?id=" + HtmlEncode(UrlEncode(ADID)) +
           "\">生成JS</a>&nbsp;&nbsp;<a href=\"del.asp?id=" + id +
           "\" onClick=\"return delad()\">删除</a></td>\r\n</tr>\r\n";
    out += "<tr bgcolor=\"#FFFFFF\">\r\n<td colspan=\"2\" height=\"25\">广告类型：" + ShowAdType(ADType, Rs("ADSrc")) +
           "</td>\r\n<td colspan=\"2\">显示地址：";
    // Integer() is called only on a value known to be numeric; anything else becomes 0 and takes
    // the ordinary link branch below.
    const int64_t kind = !ADType.IsBlank() && IsNumeric(ADType) ? ADType.Integer() : 0;
    if (kind == 6) {
      out += "不显示";
    } else if (kind == 7) {
      // The dialog box's source is its markup, no address to open.
      out += "<font color=\"#000000\">" + HtmlEncode(ADSrc) + "</font>";
    } else {
      out += "<a href=\"" + HtmlEncode(ADSrc) + "\" target=\"_blank\"><font color=\"#000000\">" + HtmlEncode(ADSrc) +
             "</font></a>";
    }
    out += "</td>\r\n</tr>\r\n";
    out += "<tr bgcolor=\"#FFFFFF\">\r\n<td colspan=\"2\" height=\"25\">链接地址：<a href=\"" + HtmlEncode(ADLink) +
           "\" target=\"_blank\"><font color=\"#000000\">" + HtmlEncode(ADLink) +
           "</font></a></td>\r\n<td colspan=\"2\">提示文字：" + HtmlEncode(Rs("ADAlt").Text()) + "</td>\r\n</tr>\r\n";
    out += "<tr bgcolor=\"#FFFFFF\">\r\n<td colspan=\"2\" height=\"25\">广告规格：" + HtmlEncode(Rs("ADWidth").Text()) +
           "×" + HtmlEncode(Rs("ADHeight").Text()) + "</td>\r\n<td colspan=\"2\">备&nbsp;&nbsp;&nbsp;&nbsp;注：" +
           HtmlEncode(Rs("ADNote").Text()) + "</td>\r\n</tr>\r\n";
    return out;
  }
};

}  // namespace

TARVENIX_PAGE("ads/list", Class102);

}  // namespace tarvenix
