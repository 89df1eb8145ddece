// The page `user_xxgl` ("信息管理"): the member's own notices, newest first,
// 20 to a page, with their marks (colour, pin days, trade state, approval),
// a folding tool row per notice (delete, edit, the prop popups) and a form
// that posts the ticked notices to xinxi_del.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <string_view>

#include "frame/fragments.h"
#include "includes/fragments.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

// Used both for the query's page and for the row loop, which must agree.
constexpr int64_t kPageSize = 20;

// The script finds its targets by the ids followImgN and followN, which WriteRow and ToolRow write
// with the same N. CheckAll copies the state of chkall to the other elements of the form.
constexpr std::string_view kHead = R"(<html>
<head>
<meta http-equiv="Content-Type" content="text/html; charset=gb2312">
<title>信息管理</title>
<link href="CSS.CSS" rel="stylesheet" type="text/css">
<style type="text/css">
<!--
.style2 {color: #333333; font-weight: bold}
a .style2 {color: #D30000; font-weight: normal}
-->
</style>
<script language="JavaScript">
<!--
function CheckAll(form) {
  for (var i = 0; i < form.elements.length; i++) {
    var e = form.elements[i];
    if (e.name != 'chkall') e.checked = form.chkall.checked;
  }
}
function loadThreadFollow(t_id, b_id) {
  if (!document.getElementById('followImg' + t_id)) return;
  var row = document.getElementById('follow' + t_id);
  row.style.display = row.style.display == 'none' ? '' : 'none';
}
//-->
</script>
</head>
<body topmargin="0" leftmargin="0">
<div align="center">
<center>
<table width="760" border="0" cellspacing="0" cellpadding="0">
  <tr>
    <td width="214" valign="top" background="img/gggbg.jpg">
)";

// Opens the form and the list table that kListEnd closes. The list has seven columns, so rows that
// span it use colspan 7.
constexpr std::string_view kListStart = R"(
    </td>
    <td width="542" valign="top">
<form name="thisForm" method="post" action="xinxi_del.asp">
<table width="100%" border="0" cellspacing="0" cellpadding="0">
  <tr class="style2">
    <td width="6%" height="25" align="center">编号</td>
    <td width="50%" align="center">标&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp; 题</td>
    <td width="12%" align="center">浏览/回复</td>
    <td width="14%" align="center">发布时间</td>
    <td width="7%"></td>
    <td width="5%"></td>
    <td width="6%"></td>
  </tr>
  <tr>
    <td height="1" colspan="7" bgcolor="#CCCCCC"></td>
  </tr>
)";

constexpr std::string_view kNoRecord = "<tr><td></td><td><li>没有记录</td></tr>";

constexpr std::string_view kListEnd = R"(</table>
</form>
    </td>
    <td width="4" bgcolor="#e6e6e6"></td>
  </tr>
  <tr>
    <td colspan="3" height="26">
)";

constexpr std::string_view kTail = R"(
    </td>
  </tr>
</table>
</center>
</div>
</body>
</html>
)";

// The id is placed as it stands inside a script string within an attribute, so callers must pass
// it URL-encoded.
std::string PopupLink(std::string_view page, const std::string& id, int width, std::string_view label) {
  return "<a href=\"#\" onclick=\"MM_openBrWindow('" + std::string(page) + ".asp?id=" + id +
         "','Sample','toolbar=no,location=no,directories=no,status=no,menubar=no,scrollbars=yes,resizable=yes,"
         "copyhistory=no,width=" +
         std::to_string(width) + ",height=150,left=300,top=100')\">" + std::string(label) + "</a>";
}

std::string Grey(std::string_view word) { return "<font color=\"#686868\">" + std::string(word) + "</font>&nbsp;"; }

// The href has no quotes around it, so `page` must be number text without spaces.
std::string PageLink(const std::string& page, std::string_view word) {
  return "<a href=?page=" + page + ">" + std::string(word) + "</a>&nbsp;";
}

// Writes the page from top to bottom while it reads: head, left column, list start, one row per
// notice, foot and end. The members carry the requested page, the totals and the current row's
// values between these steps, so WriteFoot must run after the totals are set.
class Class191 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::conn(*this);
    fragment::TOP1(*this);
    fragment::usercookies(*this);
    Response.Write(kHead);
    fragment::userleft(*this);
    Response.Write(kListStart);

    username = Request.Cookies("dick", "username");
    i = 0;
    const std::string requested = Request("page");
    ThisPageText = requested.empty() ? "1" : requested;
    // Text that is no number leaves ThisPage at 1, so the query can still run; the error is raised
    // later.
    const bool numeric = IsNumeric(ThisPageText);
    if (numeric) ThisPage = CDbl(ThisPageText);

    // The tie-breaker keeps pages apart when publish times and pins agree.
    sql = "select id, biaoti, llcs, hfcs, fbsj, a, b, yz, zt from xinxi where username = ? "
          "order by fbsj desc, b asc, id desc";
    Rs = Recordset();
    Rs.OpenPage(sql, conn, kPageSize, QueryPage(), {username});
    // The totals are left empty on this branch, which WriteFoot reads as zero pages.
    if (Rs.RecordCount() == 0) {
      Response.Write(kNoRecord);
      WriteFoot();
      WriteEnd();
    } else {
      Pagesize = kPageSize;
      Allrecord = NumberText(static_cast<double>(Rs.RecordCount()));
      Allpage = NumberText(static_cast<double>(Rs.PageCount()));
      // Thrown outside ResumeOne, so it ends the page. Left to the conversion in WriteFoot, the
      // error would be skipped here and the list shown without its pager.
      if (!numeric) throw ScriptError("类型不匹配");
      // A request for page 0 or -3 is shown as page 1, the page QueryPage has already loaded for
      // it.
      if (ThisPage < 1) {
        ThisPage = 1;
        ThisPageText = "1";
      }
      // From here on a failing step is skipped and the page goes on.
      while (!Rs.Eof() && i < Pagesize) {
        ResumeOne([&] { WriteRow(); });
        // Counted outside the skipped steps, so the loop ends after Pagesize turns even if
        // MoveNext fails each time.
        ++i;
        ResumeOne([&] { Rs.MoveNext(); });
      }
      ResumeOne([&] { WriteFoot(); });
      // A step apart from the foot, so a foot that fails still lets the page end and the
      // connection close.
      ResumeOne([&] { WriteEnd(); });
    }
  }

 private:
  // The page the list query loads: the requested one as a whole number.
  int64_t QueryPage() const {
    // The negated test also catches a NaN. The cap at 1e15 below keeps the conversion within
    // int64_t, and floor makes a request for 2.7 load page 2.
    if (!(ThisPage >= 1)) return 1;
    return static_cast<int64_t>(std::floor(std::min(ThisPage, 1e15)));
  }

  // A value of the row; "" where it cannot be read.
  std::string Value(const std::function<std::string()>& read) {
    // Stays empty when `read` throws, because the assignment is then never reached.
    std::string text;
    ResumeOne([&] { text = read(); });
    return text;
  }

  // Builds the row as one string and writes it last, so a failure on the way leaves no half row in
  // the table. Each column is read through Value, so one that cannot be read blanks its own cell
  // and the rest still shows.
  void WriteRow() {
    // Kept raw here and encoded at each use: for a URL in the links, for HTML in the checkbox
    // value.
    id = Value([&] { return Rs("id").Text(); });
    const std::string position = std::to_string(i);
    std::string title = Value([&] { return HtmlEncode(Rs("biaoti").Text()); });
    const std::string colour = Value([&] { return Rs("a").Text(); });
    // "0" stands for a title without a colour. The title is already HTML-encoded, so the tag is
    // added around it afterwards.
    if (colour != "0") title = "<font color=\"#" + HtmlEncode(colour) + "\">" + title + "</font>";
    // An approval that cannot be read counts as not approved.
    const bool approved = Value([&] { return Rs("yz").Text(); }) == "1";

    // The shown number starts at 1 on each page, while `position` starts at 0 and serves the
    // element ids.
    std::string row = "  <tr>\r\n    <td height=\"22\" align=\"center\">" + std::to_string(i + 1) + "</td>\r\n";
    row += "    <td><a href=\"xinfo.asp?dick=" + UrlEncode(id) + "\" target=\"_blank\">" + title + "</a>" +
           Value([&] { return PinMarks(); }) + "[" + Value([&] { return TradeState(); }) + "]</td>\r\n";
    row += "    <td align=\"center\">" + Value([&] { return Rs("llcs").Text(); }) + "/" +
           Value([&] { return Rs("hfcs").Text(); }) + "</td>\r\n";
    row += "    <td align=\"center\">" + Value([&] { return ShortDateText(CDate(Rs("fbsj"))); }) + "</td>\r\n";
    row += "    <td align=\"center\"><span id=\"followImg" + position +
           "\" style=\"cursor:pointer\" onclick=\"loadThreadFollow(" + position + ",5)\">管理</span></td>\r\n";
    row += approved ? "    <td align=\"center\"><font color=\"#007A00\">√</font></td>\r\n"
                    : "    <td align=\"center\"><font color=\"#D30000\">ⅹ</font></td>\r\n";
    row += "    <td align=\"center\"><input type=\"checkbox\" name=\"selectedid\" value=\"" + HtmlEncode(id) +
           "\"></td>\r\n  </tr>\r\n";
    row += ToolRow(position, UrlEncode(id), approved);
    Response.Write(row);
  }

  // The counter picture, then one picture per digit of the pin days.
  std::string PinMarks() {
    // For "12", bb is 2 and the marks are jsq.gif, 1.gif and 2.gif. Text that is no number makes
    // CDbl throw, and the Value around this call turns that into no marks.
    b = Trim(Rs("b").Text());
    bb = Len(b);
    if (b.empty() || CDbl(b) == 0) return {};
    std::string marks = "<img src=\"images/num/jsq.gif\">";
    for (ii = 1; ii <= bb; ++ii) marks += "<img src=\"images/num/" + HtmlEncode(Mid(b, ii, 1)) + ".gif\">";
    return marks;
  }

  // A state other than "1" or "0" gives no text, so the row shows empty brackets.
  std::string TradeState() {
    zt = Rs("zt").Text();
    if (zt == "1") return "<font color=\"#d30000\">完成</font>";
    if (zt == "0") return "<font color=\"#005DEA\">未完</font>";
    return {};
  }

  // The row starts hidden, and the script shows it by its id. `id` must arrive URL-encoded, since
  // it goes into links and popup calls unchanged.
  static std::string ToolRow(const std::string& position, const std::string& id, bool approved) {
    std::string row = "  <tr id=\"follow" + position + "\" style=\"display:none\">\r\n    <td colspan=\"7\">";
    row += "<table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\"><tr>\r\n";
    // Uses the same parameter name as the list's checkboxes, so a single delete and the ticked
    // ones reach the same page in the same form.
    row += "      <td align=\"center\"><a href=\"xinxi_del.asp?selectedid=" + id +
           "\"><font color=\"#D30000\">删除</font></a></td>\r\n";
    row += "      <td align=\"center\"><a href=\"edit_xinxi.asp?id=" + id + "\">修改</a></td>\r\n";
    row += "      <td align=\"center\">" + PopupLink("edit_xinxi_a", id, 200, "标题变色") + "</td>\r\n";
    row += "      <td align=\"center\">" + PopupLink("edit_xinxi_b", id, 210, "信息置顶") + "</td>\r\n";
    row += "      <td align=\"center\">" + PopupLink("edit_xinxi_c", id, 250, "内容贴图") + "</td>\r\n";
    row += approved ? "      <td align=\"center\"><font color=\"#CC0000\">已验证</font></td>\r\n"
                    : "      <td align=\"center\">" + PopupLink("edit_xinxi_d", id, 210, "使用验证道具") + "</td>\r\n";
    row += "    </tr></table></td>\r\n  </tr>\r\n";
    return row;
  }

  // The totals, the current page and the pager. The totals stay empty when
  // the member has no notice; the page number is written as requested.
  void WriteFoot() {
    // Written before the page text is converted, so the totals are already out if that conversion
    // fails.
    Response.Write(
        "  <tr>\r\n    <td colspan=\"7\"><table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">\r\n"
        "      <tr>\r\n        <td></td>\r\n        <td></td>\r\n        <td></td>\r\n"
        "        <td><input type=\"checkbox\" name=\"chkall\" value=\"on\" onclick=\"CheckAll(this.form)\">"
        "选中所有记录 <input type=\"submit\" value=\"删除\" name=\"B1\"></td>\r\n"
        "        <td>共有 " +
        Allrecord + " 条记录</td>\r\n        <td>共 " + Allpage + " 页</td>\r\n        <td>现在是第 " +
        HtmlEncode(ThisPageText) + " 页</td>\r\n        <td>");
    // The pager compares the page as a number: a page that is none fails here.
    const double page = CDbl(ThisPageText);
    const double pages = Allpage.empty() ? 0 : CDbl(Allpage);
    // On page 2 of 3, first and previous both lead to 1, next and last both to 3. On page 3 the
    // difference is 0, so next and last turn grey.
    std::string pager = page < 2 ? Grey("首页") + Grey("上一页")
                                 : PageLink("1", "首页") + PageLink(NumberText(page - 1), "上一页");
    pager += pages - page < 1 ? Grey("下一页") + Grey("尾页")
                              : PageLink(NumberText(page + 1), "下一页") + PageLink(Allpage, "尾页");
    Response.Write(pager + "</td>\r\n      </tr>\r\n    </table></td>\r\n  </tr>\r\n");
  }

  // Shared by the empty and the filled list. The recordset is closed before the connection it
  // reads from.
  void WriteEnd() {
    Response.Write(kListEnd);
    fragment::end(*this);
    Response.Write(kTail);
    if (Rs.IsOpen()) Rs.Close();
    closedb();
  }

  void closedb() { fragment::closedb(*this); }

  // The page as requested, which the foot shows, and below it the same page as a number. A
  // correction must change both.
  std::string ThisPageText = "1";
  double ThisPage = 1;
  int64_t Pagesize = kPageSize;
  std::string Allrecord, Allpage;
  // Zero-based position of the row being written; the loop advances it, and WriteRow only reads
  // it.
  int64_t i = 0;
  std::string id, b, zt;
  // Length of the pin text and the one-based place of the digit being drawn.
  int64_t bb = 0, ii = 1;
};

}  // namespace

TARVENIX_PAGE("user_xxgl", Class191);

}  // namespace tarvenix
