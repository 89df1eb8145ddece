// The page `gbook`: the answered guestbook entries, newest first, six to a
// page, inside the public frame, and the form that posts a new entry to
// gbookchk. Entries waiting for an answer are not shown. Reads only.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "frame/fragments.h"
#include "includes/fragments.h"
#include "pages/guestbook/guestbook_hint.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

constexpr int64_t kPageSize = 6;
constexpr std::string_view kNoEntries = "还没有留言！";
constexpr std::string_view kNumberColour = "#C95100";

class Class127 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::conn(*this);
    fragment::TOP1(*this);
    ts = Trim(Request("ts"));
    const std::string requested = Request("page");
    WriteOwnHead();
    fragment::ggg(*this);
    Response.Write(
        "</td>\r\n"
        "<td width=\"542\" valign=\"top\" bgcolor=\"#FFFFFF\">"
        "<table width=\"100%\" height=\"4\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\" bgcolor=\"#E6E6E6\">"
        "<tr><td></td></tr></table>\r\n"
        "<table width=\"538\" border=\"0\" align=\"center\" cellpadding=\"0\" cellspacing=\"0\">\r\n");

    Allrecord = conn.Scalar("SELECT COUNT(*) FROM gbook WHERE hf = 1").Integer();
    if (Allrecord > 0) {
      Allpage = (Allrecord + kPageSize - 1) / kPageSize;
      // A page number is taken as given, fractions included; below 1 it is 1.
      ThisPage = requested.empty() ? 1.0 : CDbl(Variant(requested));
      if (ThisPage < 1) ThisPage = 1;
      // From here on a failing step is skipped and the page written to its end.
      ResumeOne([&] { WriteEntries(); });
      ResumeOne([&] { WriteCounts(); });
    } else {
      Response.Write("<tr><td height=\"27\" align=\"center\">" + std::string(kNoEntries) + "</td></tr>\r\n");
    }
    Resume({[&] { WriteForm(); },
            [&] { Response.Write("</td>\r\n<td width=\"4\" bgcolor=\"#E6E6E6\"></td>\r\n</tr>\r\n</table>\r\n"); },
            [&] { fragment::end(*this); }, [&] { Response.Write("</body>\r\n</html>\r\n"); }, [&] { closedb(); }});
  }

  void closedb() { fragment::closedb(*this); }

  std::string ts;
  double ThisPage = 1;
  int64_t Pagesize = kPageSize;
  int64_t Allrecord = 0;
  int64_t Allpage = 0;
  int64_t tj = 0;

 private:
  void WriteOwnHead() {
    Response.Write("<html>\r\n<head>\r\n<title>" + HtmlEncode(settings.title) +
                   "-信息内容</title>\r\n"
                   "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\r\n"
                   "<style type=\"text/css\">\r\n"
                   "<!--\r\n"
                   "body {\r\n"
                   "\tmargin-left: 0px;\r\n\tmargin-top: 0px;\r\n\tmargin-right: 0px;\r\n\tmargin-bottom: 0px;\r\n"
                   "\tbackground-image: url(image/bg.jpg);\r\n"
                   "}\r\n"
                   ".style1 {color: #DB0000; font-weight: bold}\r\n"
                   "-->\r\n"
                   "</style>\r\n"
                   "<link href=\"css.CSS\" rel=\"stylesheet\" type=\"text/css\">\r\n"
                   "</head>\r\n<body>\r\n"
                   "<table width=\"760\" border=\"0\" align=\"center\" cellpadding=\"0\" cellspacing=\"0\">\r\n"
                   "<tr>\r\n"
                   "<td width=\"214\" valign=\"top\" background=\"img/gggbg.jpg\">\r\n");
  }

  void WriteEntries() {
    Rs = Recordset();
    // A skip past the last entry leaves nothing to show.
    const double skip = kPageSize * (ThisPage - 1);
    if (skip >= static_cast<double>(Allrecord)) return;
    sql =
        "SELECT username, gbook1, gbook2, hfsj FROM gbook WHERE hf = 1 ORDER BY fbsj DESC, id DESC "
        "LIMIT ? OFFSET ?";
    Rs.Open(sql, conn, adOpenStatic, adLockReadOnly, {Pagesize, static_cast<int64_t>(std::nearbyint(skip))});
    for (; !Rs.Eof() && tj < Pagesize; Rs.MoveNext()) {
      ResumeOne([&] { WriteEntry(); });
      ++tj;
    }
    Rs.Close();
  }

  void WriteEntry() {
    std::string html =
        "<tr>\r\n<td height=\"25\" colspan=\"2\" bgcolor=\"#F7F7F7\">&nbsp;<font color=\"#CC0000\">管理员</font>"
        "答复<font color=\"#00842C\"><b>";
    html += HtmlEncode(Rs("username").Text());
    html += "</b></font>提出的问题&nbsp;&nbsp;<font color=\"#666666\">回复时间：" + HtmlEncode(Rs("hfsj").Text()) +
            "</font></td>\r\n</tr>\r\n"
            "<tr><td height=\"1\" colspan=\"2\" bgcolor=\"#CCCCCC\"></td></tr>\r\n"
            "<tr>\r\n<td width=\"42\" align=\"center\" background=\"image/22.gif\"><font "
            "color=\"#DB0000\">问：</font></td>\r\n"
            "<td width=\"513\" background=\"image/22.gif\"><font color=\"#800000\">" +
            HtmlEncode(Rs("gbook1").Text()) +
            "</font></td>\r\n</tr>\r\n"
            "<tr>\r\n<td width=\"42\" align=\"center\"><font color=\"#008A00\">答：</font></td>\r\n"
            "<td><font color=\"#767676\">";
    // The administrator's answer is written as stored: its markup is meant.
    html += Rs("gbook2").Text();
    html += "</font></td>\r\n</tr>\r\n";
    Response.Write(html);
  }

  static std::string Number(std::string_view text) {
    return "<font color=\"" + std::string(kNumberColour) + "\">" + std::string(text) + "</font>";
  }

  std::string PageLink(double page, std::string_view word) const {
    return "<a href=\"?page=" + NumberText(page) + "&ts=" + UrlEncode(ts) + "\">" + std::string(word) + "</a>&nbsp;";
  }

  static std::string Grey(std::string_view word) {
    return "<font color=\"#767676\">" + std::string(word) + "</font>&nbsp;";
  }

  void WriteCounts() {
    std::string pager;
    if (ThisPage < 2) {
      pager += Grey("首页") + Grey("上一页");
    } else {
      pager += PageLink(1, "首页") + PageLink(ThisPage - 1, "上一页");
    }
    if (static_cast<double>(Allpage) - ThisPage < 1) {
      pager += Grey("下一页") + Grey("尾页");
    } else {
      pager += PageLink(ThisPage + 1, "下一页") + PageLink(static_cast<double>(Allpage), "尾页");
    }
    Response.Write(
        "<tr><td height=\"1\" colspan=\"2\" bgcolor=\"#CCCCCC\"></td></tr>\r\n"
        "<tr>\r\n<td colspan=\"2\"><table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">\r\n<tr>\r\n"
        "<td height=\"25\" align=\"center\">共有&nbsp;" +
        Number(std::to_string(Allrecord)) + "&nbsp;条记录</td>\r\n<td align=\"center\">共" +
        Number(std::to_string(Allpage)) + "页</td>\r\n<td align=\"center\">现在是第" + Number(NumberText(ThisPage)) +
        "页</td>\r\n<td align=\"center\">" + pager + "</td>\r\n</tr>\r\n</table></td>\r\n</tr>\r\n");
  }

  void WriteForm() {
    const bool complaint = ts == "1";
    std::string html =
        "<tr><td height=\"27\" colspan=\"2\"></td></tr>\r\n"
        "<tr><td height=\"27\" colspan=\"2\" bgcolor=\"#FAFAFA\"><span "
        "class=\"style1\">　发表发馈信息：</span></td></tr>\r\n"
        "<tr><td height=\"1\" colspan=\"2\" bgcolor=\"#CCCCCC\"></td></tr>\r\n"
        "</table>\r\n"
        "<form name=\"form1\" method=\"post\" action=\"gbookchk.asp\">\r\n"
        "<table width=\"511\" border=\"0\" align=\"center\" cellpadding=\"0\" cellspacing=\"0\">\r\n"
        "<tr>\r\n<td width=\"50\" height=\"30\">类型</td>\r\n<td><select size=\"1\" name=\"gbook\">\r\n"
        "<option value=\"0\">《 普通问题 》</option>\r\n<option value=\"1\"";
    if (complaint) html += " selected";
    html +=
        ">《 投诉留言 》</option>\r\n</select></td>\r\n</tr>\r\n"
        "<tr>\r\n<td height=\"30\">内容</td>\r\n<td><font color=\"#DB0000\">字数限制为100个</font></td>\r\n</tr>\r\n"
        "<tr>\r\n<td colspan=\"2\"><textarea rows=\"8\" name=\"memo\" cols=\"70\" style=\"width: 505px\"";
    // The hint is a placeholder, for visitors and members alike: it shows in
    // the empty area and is never posted as the writer's text.
    html.append(" placeholder=\"").append(guestbook::kHint).append("\"");
    html +=
        "></textarea></td>\r\n</tr>\r\n"
        "<tr>\r\n<td colspan=\"2\" height=\"40\" align=\"center\">"
        "<input type=\"submit\" value=\"确认留言\" name=\"I1\" class=\"inputb\">&nbsp;&nbsp;"
        "<input type=\"reset\" value=\"取消留言\" name=\"I2\" class=\"inputb\"></td>\r\n</tr>\r\n"
        "</table>\r\n</form>\r\n";
    Response.Write(html);
  }
};

}  // namespace

TARVENIX_PAGE("gbook", Class127);

}  // namespace tarvenix
