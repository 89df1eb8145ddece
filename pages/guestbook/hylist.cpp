// The page `hylist`: every announcement and industry-news item, newest
// first, 25 to a page, inside the public frame with the region search band.
// Each title opens the item in the announcement window. Reads only.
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

constexpr int64_t kPageSize = 25;
constexpr int64_t kTitleCharacters = 30;

constexpr std::string_view kTitle =
    "澄岭信息网-信息搜索/分类-澄岭二手信息,澄岭分类信息,榆坪二手信息,苇汀二手信息,枫垣二手信息,桐渚二手信息,征婚,"
    "交友,求租,出租,二手房";
// Closes the search band's table and opens the list with its titles.
constexpr std::string_view kListHead =
    "</table><table width=\"100%\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\">\r\n"
    "<tr align=\"center\" bgcolor=\"#FAFAFA\">\r\n"
    "<td height=\"27\"><span class=\"style1\">信息标题</span></td>\r\n"
    "<td width=\"16%\" height=\"27\"><span class=\"style1\">发布日期</span></td>\r\n"
    "</tr>\r\n"
    "<tr><td colspan=\"2\" height=\"1\" bgcolor=\"#CCCCCC\"></td></tr>\r\n";

constexpr std::string_view kEmptyRow =
    "<tr><td colspan=\"2\" bgcolor=\"#ffffff\">&middot;<font "
    "color=\"#db0000\">该类别中暂无任何信息！</font></td></tr>\r\n";

class HylistPage : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::conn(*this);
    WriteOwnHead();
    fragment::TOP1(*this);
    Response.Write(
        "<table width=\"760\" height=\"250\" border=\"0\" align=\"center\" cellpadding=\"0\" cellspacing=\"0\">\r\n"
        "<tr>\r\n<td width=\"214\" valign=\"top\" background=\"img/gggbg.jpg\">\r\n");
    fragment::ggg(*this);
    search::WriteRegionSearchForm(*this);
    Response.Write(kListHead);

    const int64_t count = conn.Scalar("select count(*) from gonggao").Integer();
    const int64_t pages = (count + kPageSize - 1) / kPageSize;
    page = search::QueryPageNumber(Request);
    if (page < 1) {
      page = 1;
    } else if (page > pages) {
      page = pages;
    }
    Rs = Recordset();
    sql = "select id, biaoti, leixing, te, data from gonggao order by id desc";
    Rs.OpenPage(sql, conn, kPageSize, page, {}, count);

    // From the first row on, a failing step is skipped and the page goes on.
    if (Rs.Eof()) ResumeOne([&] { Response.Write(kEmptyRow); });
    for (i = 0; i < kPageSize && !Rs.Eof(); ++i) {
      ResumeOne([&] { WriteRow(); });
      ResumeOne([&] { Rs.MoveNext(); });
    }
    Resume({[&] { WritePager(count, pages); }, [&] { Rs.Close(); },
            [&] {
              Response.Write(
                  "</td>\r\n<td width=\"4\" valign=\"top\" bgcolor=\"#E6E6E6\"></td>\r\n</tr>\r\n</table>\r\n"
                  "<table width=\"760\" border=\"0\" align=\"center\" cellpadding=\"0\" cellspacing=\"0\">\r\n"
                  "<tr>\r\n<td>");
            },
            [&] { fragment::end(*this); },
            [&] { Response.Write("</td>\r\n</tr>\r\n</table>\r\n</body>\r\n</html>\r\n"); }, [&] { closedb(); }});
  }

  void closedb() { fragment::closedb(*this); }
  void dicksj(const Variant& sj_1) { browse::dicksj(*this, sj_1); }

  int64_t page = 0;
  int64_t i = 0;
  Variant leixing;
  Variant te1;

 private:
  void WriteOwnHead() {
    Response.Write(
        "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\n"
        "<HTML><HEAD><TITLE>" +
        std::string(kTitle) +
        "</TITLE>\r\n"
        "<META http-equiv=Content-Type content=\"text/html; charset=gb2312\">\r\n"
        "<LINK href=\"image/style.css\" type=text/css rel=stylesheet>\r\n" +
        std::string(frame::kImageSwapScript) +
        "<link href=\"1.CSS\" rel=\"stylesheet\" type=\"text/css\">\r\n"
        "<style type=\"text/css\">\r\n<!--\r\n"
        ".style1 {\r\n\tcolor: #555555;\r\n\tfont-weight: bold;\r\n}\r\n"
        ".STYLE7 {color: #DB0000}\r\n"
        "-->\r\n</style>\r\n</HEAD>\r\n"
        "<BODY leftmargin=\"0\" topmargin=\"0\">\r\n");
  }

  void WriteRow() {
    leixing = Rs("leixing");
    te1 = Rs("te");
    const std::string label =
        leixing == Variant(0) ? "<font color=\"#0000FF\">本站公告</font>" : "<font color=\"#db0000\">行业信息</font>";
    std::string title;
    const std::string cut = HtmlEncode(Left(Rs("biaoti").Text(), kTitleCharacters));
    if (te1 == Variant(0)) {
      title = cut;
    } else if (te1 == Variant(1)) {
      title = "<span class=\"STYLE7\">" + cut + "</span>";
    }
    Response.Write(
        "<tr bgcolor=\"f5f5f5\">\r\n"
        "<td height=\"27\" bgcolor=\"#FFFFFF\" background=\"image/22.gif\">[" +
        label + "]→<a href=\"javascript:win=open('gonggao.asp?id=" + UrlEncode(Rs("id").Text()) +
        "','offer','width=450,height=250,status=no,menubar=no,scrollbars=yes,resizable=yes,top=0,"
        "left=0'); win.focus()\">" + title +
        "</a></td>\r\n"
        "<td width=\"16%\" height=\"27\" align=\"center\" bgcolor=\"#FAFAFA\" background=\"image/22.gif\">");
    dicksj(Rs("data"));
    Response.Write("</td>\r\n</tr>\r\n");
  }

  void WritePager(int64_t count, int64_t pages) {
    auto red = [](int64_t n) { return "<font color=\"#db0000\">" + std::to_string(n) + "</font>"; };
    auto link = [](int64_t n) { return "hylist.asp?page=" + std::to_string(n); };
    Response.Write(
        "</table>\r\n"
        "<table width=\"100%\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\">\r\n<tr>\r\n"
        "<td height=\"30\"><b>共有" +
        red(count) + "条记录 分" + red(pages) + "页显示/当前第" + red(page) +
        "页</b></td>\r\n"
        "<td width=\"250\" align=\"right\"><b>分页：<a href=\"hylist.asp\">首页</a> <a href=\"" +
        link(page - 1) + "\">上一页</a> <a href=\"" + link(page + 1) + "\">下一页</a> <a href=\"" + link(pages) +
        "\">尾页</a></b></td>\r\n</tr>\r\n</table>\r\n");
  }
};

}  // namespace

TARVENIX_PAGE("hylist", HylistPage);

}  // namespace tarvenix
