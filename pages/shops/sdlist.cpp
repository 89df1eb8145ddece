// The page `sdlist`: the directory of the members' shops, eight a page, the
// newest member row first, under the region search band. Only reads.
#include <string>
#include <string_view>

#include "frame/fragments.h"
#include "frame/popups.h"
#include "includes/fragments.h"
#include "pages/browse/dicksj.h"
#include "pages/search/region_search_form.h"
#include "pages/search/search_pager.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

// Sets the size OpenPage loads, the page count and the row loop's bound together; the three must
// agree or shops would be skipped or shown twice.
constexpr int64_t kShopsPerPage = 8;
// Both character limits are applied before HtmlEncode, so a cut cannot fall inside an escape such
// as &amp;.
constexpr int64_t kNameCharacters = 20;
constexpr int64_t kIntroductionCharacters = 120;

// The HEAD stays open at the end of this piece, because the image-swap script is written between
// it and kHeadEnd.
constexpr std::string_view kHeadStart =
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\n"
    "<HTML><HEAD><TITLE>澄岭信息网-信息搜索/分类-澄岭二手信息,澄岭分类信息,榆坪二手信息,苇汀二手信息,枫垣二手信息,"
    "桐渚二手信息,征婚,交友,求租,出租,二手房</TITLE>\r\n"
    "<META http-equiv=Content-Type content=\"text/html; charset=gb2312\">\r\n"
    "<LINK href=\"image/style.css\" type=text/css rel=stylesheet>\r\n"
    "<link href=\"1.CSS\" rel=\"stylesheet\" type=\"text/css\">\r\n";

// After the image-swap script.
constexpr std::string_view kHeadEnd =
    "<style type=\"text/css\">\r\n"
    "<!--\r\n"
    ".style1 {color: #555555; font-weight: bold}\r\n"
    "-->\r\n"
    "</style>\r\n"
    "</HEAD>\r\n"
    "<BODY leftMargin=0 topMargin=0>\r\n";

// Closes the search band's table and opens the list.
constexpr std::string_view kListHeading =
    "</table>\r\n"
    "<table width=\"100%\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\">\r\n"
    "<tr align=\"center\" bgcolor=\"#FAFAFA\">\r\n"
    "<td height=\"27\"><span class=\"style1\">商店名字</span></td>\r\n"
    "<td width=\"20%\"><span class=\"style1\">会员名字</span></td>\r\n"
    "<td width=\"16%\"><span class=\"style1\">发布日期</span></td>\r\n"
    "</tr>\r\n"
    "<tr>\r\n<td colspan=\"3\" height=\"1\" bgcolor=\"#CCCCCC\"></td>\r\n</tr>\r\n";

constexpr std::string_view kEmptyRow =
    "<tr><td colspan=\"3\" bgcolor=\"#ffffff\">&middot;<font color=\"#db0000\">该类别中暂无任何信息！</font></td></tr>\r\n";

// The clamped page number lives in a member because WriteRest prints it and builds its links from
// it. AspClassInit must therefore settle it before either of its calls to WriteRest.
class Class157 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::conn(*this);
    Response.Write(kHeadStart);
    Response.Write(frame::kImageSwapScript);
    Response.Write(kHeadEnd);
    fragment::TOP1(*this);
    Response.Write(
        "<table width=\"760\" border=\"0\" align=\"center\" cellpadding=\"0\" cellspacing=\"0\">\r\n<tr>\r\n"
        "<td width=\"214\" valign=\"top\" background=\"img/gggbg.jpg\">\r\n");
    fragment::ggg(*this);
    search::WriteRegionSearchForm(*this);
    Response.Write(kListHeading);

    const int64_t requested = search::QueryPageNumber(Request);
    Rs = Recordset();
    // A NULL sdname fails the <> test as well, so members without a shop name drop out either way.
    // The text holds no request value and serves both possible opens below.
    sql = "select * from [user] where sdname <> '' order by id desc";
    // The row count is known only after a first open, so the lower bound is applied before it and
    // the upper bound after it.
    const int64_t loaded = requested < 1 ? 1 : requested;
    Rs.OpenPage(sql, conn, kShopsPerPage, loaded);
    const int64_t count = Rs.RecordCount();
    // Rounds up: 16 shops give (16 + 7) / 8 = 2 pages, 17 give 24 / 8 = 3.
    const int64_t page_count = count == 0 ? 0 : (count + kShopsPerPage - 1) / kShopsPerPage;
    // With 17 shops, a request for 9 loads page 9, finds 3 pages and settles on 3, which then
    // differs from loaded and causes the second open. In an empty directory a request of 1 or more
    // ends as page 0, and the test for page >= 1 keeps that from being opened.
    page = requested < 1 ? 1 : (requested > page_count ? page_count : requested);
    // A number past the last page shows the last page.
    if (page >= 1 && page != loaded) {
      Rs.Close();
      Rs.OpenPage(sql, conn, kShopsPerPage, page);
    }

    if (count == 0) {
      Response.Write(kEmptyRow);
      // WriteRest is needed on this path too, since it closes the tables opened above. Here a
      // failure outside its own guarded steps is passed on rather than skipped.
      WriteRest(count, page_count);
      return;
    }
    // From the first shop on, a failing step is skipped and the page goes on.
    for (int64_t shown = 0; shown < kShopsPerPage && !Rs.Eof(); ++shown) {
      ResumeOne([&] { WriteShop(); });
      // A failed advance may leave the cursor on the same row, so the loop stops instead of
      // printing that shop again.
      if (!ResumeOne([&] { Rs.MoveNext(); })) break;
    }
    ResumeOne([&] { WriteRest(count, page_count); });
  }

  void closedb() { fragment::closedb(*this); }
  void dicksj(const Variant& sj_1) { browse::dicksj(*this, sj_1); }

  int64_t page = 0;

 private:
  void WriteShop() {
    // Anything that does not compare equal to 0 gets the 贵宾用户 label.
    const bool ordinary = Rs("vip") == Variant(0);
    // The whole argument is built before Write is called, so a field that fails to read here
    // leaves none of this piece in the output.
    Response.Write(
        "<tr bgcolor=\"#f5f5f5\">\r\n<td height=\"27\" background=\"image/22.gif\">[" +
        std::string(ordinary ? "<font color=\"#0000FF\">普通用户</font>" : "<font color=\"#db0000\">贵宾用户</font>") +
        "]→<a href=\"sdindex.asp?username=" + UrlEncode(Rs("username").Text()) + "\" target=\"_blank\">" +
        HtmlEncode(Left(Rs("sdname").Text(), kNameCharacters)) +
        "</a></td>\r\n"
        "<td height=\"27\" align=\"center\" background=\"image/22.gif\">" +
        HtmlEncode(Rs("name").Text()) +
        "</td>\r\n"
        "<td height=\"27\" align=\"center\" background=\"image/22.gif\">");
    // The wrapper returns no text, so the date cell is opened by the write before it and closed by
    // the one after.
    dicksj(Rs("zcdata"));
    Response.Write(
        "</td>\r\n</tr>\r\n"
        "<tr bgcolor=\"#f5f5f5\">\r\n<td colspan=\"3\" bgcolor=\"#FFFFFF\">"
        "<table width=\"98%\" border=\"0\" align=\"right\" cellpadding=\"0\" cellspacing=\"0\">\r\n"
        "<tr>\r\n<td height=\"66\" valign=\"top\">" +
        HtmlEncode(Left(Rs("sdjj").Text(), kIntroductionCharacters)) +
        "...</td>\r\n</tr>\r\n</table></td>\r\n</tr>\r\n");
  }

  // Closes, in order, the pager table, the list table and the 760-wide page table, then opens the
  // footer's table. It must run once per page, after the last shop row.
  void WriteRest(int64_t count, int64_t page_count) {
    const std::string red = "<font color=\"#db0000\">";
    // The links are not clamped here; the next request does that. On page 1 the previous link asks
    // for page 0 and gets 1; on page 3 of 3 the next link asks for 4 and gets 3.
    Response.Write(
        "<tr>\r\n<td colspan=\"3\">\r\n<table width=\"100%\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\">\r\n"
        "<tr>\r\n<td width=\"308\"><b>&nbsp;共有" +
        red + std::to_string(count) + "</font>条记录 分" + red + std::to_string(page_count) + "</font>页显示/当前第" +
        red + std::to_string(page) +
        "</font>页</b></td>\r\n"
        "<td width=\"250\" align=\"right\"><b>分页： <a href=\"sdlist.asp\">首页</a> <a href=\"sdlist.asp?page=" +
        std::to_string(page - 1) + "\">上一页</a> <a href=\"sdlist.asp?page=" + std::to_string(page + 1) +
        "\">下一页</a> <a href=\"sdlist.asp?page=" + std::to_string(page_count) +
        "\">尾页</a>&nbsp;</b></td>\r\n"
        "</tr>\r\n</table></td>\r\n</tr>\r\n</table>\r\n"
        "</td>\r\n<td width=\"4\" bgcolor=\"#E6E6E6\"></td>\r\n</tr>\r\n</table>\r\n"
        "<table width=\"760\" border=\"0\" align=\"center\" cellpadding=\"0\" cellspacing=\"0\">\r\n<tr>\r\n<td>\r\n");
    // Guarded separately, so that a failing footer still lets the closing tags go out and closedb
    // run.
    ResumeOne([&] { fragment::end(*this); });
    Response.Write("</td>\r\n</tr>\r\n</table>\r\n</BODY></HTML>\r\n");
    ResumeOne([&] { closedb(); });
  }
};

}  // namespace

TARVENIX_PAGE("sdlist", Class157);

}  // namespace tarvenix
