// The page `user_sc` ("我的收藏夹"): the member's favourite notices, newest
// first, 21 to a page, each with its title linked to the notice, its pin
// days, its contact person, the date it was kept and a box whose form posts
// the ticked favourites to user_scchk. A favourite whose notice is gone is
// still listed, so that it can be removed.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

#include "frame/fragments.h"
#include "includes/fragments.h"
#include "pages/browse/notice_row.h"
#include "includes/decimal_id.h"
#include "platform/text/encode.h"
#include "platform/text/script.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

constexpr int64_t kPageSize = 21;

constexpr std::string_view kHead = R"(<html>
<head>
<meta http-equiv="Content-Type" content="text/html; charset=gb2312">
<title>我的收藏夹</title>
<link href="CSS.CSS" rel="stylesheet" type="text/css">
<style type="text/css">
<!--
.style1 {
	color: #DB0000;
	font-weight: bold;
}
-->
</style>
</head>
<script language="JavaScript">
<!--
function CheckAll(form) {
  for (var i = 0; i < form.elements.length; i++) {
    var e = form.elements[i];
    if (e.name != 'chkall') e.checked = form.chkall.checked;
  }
}
//-->
</script>
<body topmargin="0" leftmargin="0">
<div align="center">
<center>
<table width="760" height="371" border="0" cellspacing="0" cellpadding="0">
  <tr>
    <td width="214" valign="top" bgcolor="#FFFFFF" background="img/gggbg.jpg">
)";

constexpr std::string_view kListStart = R"(
    </td>
    <td width="542" valign="top" bgcolor="#FFFFFF">
<table width="100%" border="0" cellspacing="0" cellpadding="0">
<form name="thisForm" method="post" action="user_scchk.asp">
  <tr bgcolor="#FAFAFA">
    <td width="8%" height="25" align="center"><span class="style1">编号</span></td>
    <td width="55%" align="center"><span class="style1">标题</span></td>
    <td width="14%" align="center"><span class="style1">发布人</span></td>
    <td width="15%" align="center"><span class="style1">收藏时间</span></td>
    <td width="8%"></td>
  </tr>
  <tr>
    <td height="1" colspan="5" bgcolor="#E8E8E8"></td>
  </tr>
)";

constexpr std::string_view kNoRecord = "<tr><td></td><td><li>没有收藏记录</td></tr>";

constexpr std::string_view kListEnd = R"(</form>
</table>
    </td>
    <td width="4" bgcolor="#e6e6e6"></td>
  </tr>
  <tr>
    <td colspan="3" width="760" height="26">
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

constexpr std::string_view kCell = "    <td height=\"22\" background=\"image/22.gif\" align=\"center\">";
// The date on one line: wrapped, the row's rule would run through it.
constexpr std::string_view kDateCell = "    <td height=\"22\" background=\"image/22.gif\" align=\"center\" nowrap>";
constexpr std::string_view kTitleCell = "    <td height=\"22\" background=\"image/22.gif\" align=\"left\">";

std::string Grey(std::string_view word) { return "<font color=\"#767676\">" + std::string(word) + "</font>&nbsp;"; }

std::string PageLink(int64_t page, std::string_view word) {
  return "<a href=\"?page=" + std::to_string(page) + "\">" + std::string(word) + "</a>&nbsp;";
}

std::string Figure(const std::string& number) { return "<font color=\"#C95100\">" + number + "</font>"; }

// The requested page: a whole number below 1 is the first page, and so is
// any text that is no whole number.
int64_t RequestedPage(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int64_t page = 1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), page);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return 1;
  return std::max<int64_t>(page, 1);
}

// A colour as the title's font takes it: six hexadecimal digits.
bool IsColour(std::string_view a) {
  return a.size() == 6 && std::all_of(a.begin(), a.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
         });
}

class Class189 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::conn(*this);
    fragment::TOP1(*this);
    fragment::usercookies(*this);
    Response.Write(kHead);
    fragment::userleft(*this);
    Response.Write(kListStart);

    i = 1;
    ThisPage = RequestedPage(Trim(Request("page")));
    username = Request.Cookies("dick", "username");
    sql = "select id, scid, scsj from shoucang where username = ? order by scsj desc, id desc";
    Rs = Recordset();
    Rs.OpenPage(sql, conn, kPageSize, std::min<int64_t>(ThisPage, 1'000'000'000'000), {username});
    if (Rs.RecordCount() == 0) {
      Response.Write(kNoRecord);
      WriteFoot();
      WriteEnd();
      return;
    }
    Pagesize = kPageSize;
    Allrecord = std::to_string(Rs.RecordCount());
    Allpage = std::to_string(Rs.PageCount());
    // From here on a step that fails is skipped and the page goes on.
    while (!Rs.Eof() && i <= Pagesize) {
      ResumeOne([&] { WriteRow(); });
      ++i;
      ResumeOne([&] { Rs.MoveNext(); });
    }
    ResumeOne([&] { WriteFoot(); });
    ResumeOne([&] { WriteEnd(); });
  }

  void closedb() { fragment::closedb(*this); }

 private:
  // One favourite: its notice's title, pin days and contact person when the
  // notice is there, and always its number, date and box.
  void WriteRow() {
    std::string scid, row_id, kept;
    ResumeOne([&] { scid = Rs("scid").Text(); });
    ResumeOne([&] { row_id = Rs("id").Text(); });
    ResumeOne([&] {
      const DateTime scsj = CDate(Rs("scsj"));
      kept = std::to_string(Year(scsj)) + "年" + std::to_string(Month(scsj)) + "月" + std::to_string(Day(scsj)) + "日";
    });

    std::string title, pins, poster;
    if (IsCanonicalId(scid)) {
      ResumeOne([&] {
        sql1 = "select biaoti, name, a, b from xinxi where id = ?";
        rs1 = Recordset();
        rs1.Open(sql1, conn, adOpenForwardOnly, adLockReadOnly, {Variant(std::stoll(scid))});
        if (rs1.Eof()) return;
        title = HtmlEncode(rs1("biaoti").Text());
        const std::string a = rs1("a").Text();
        if (IsColour(a)) title = "<font color=\"#" + a + "\">" + title + "</font>";
        b = Trim(rs1("b").Text());
        bb = Len(b);
        pins = browse::PinDigits(rs1("b"));
        poster = HtmlEncode(rs1("name").Text());
      });
      ResumeOne([&] {
        if (rs1.IsOpen()) rs1.Close();
        rs1 = Recordset();
      });
    }

    Response.Write("  <tr>\r\n" + std::string(kCell) + std::to_string(i) + "</td>\r\n" + std::string(kTitleCell) +
                   "<a href=\"xinfo.asp?dick=" + UrlEncode(scid) + "\" target=\"_blank\">" + title + "</a>" + pins +
                   "</td>\r\n" + std::string(kCell) + poster + "</td>\r\n" + std::string(kDateCell) + kept + "</td>\r\n" +
                   std::string(kCell) + "<input type=\"checkbox\" name=\"selectedid\" value=\"" +
                   HtmlEncode(row_id) + "\"></td>\r\n  </tr>\r\n");
  }

  // The tick-all box and the button, the totals (empty without favourites),
  // the page in use and the pager.
  void WriteFoot() {
    std::string pager = ThisPage < 2 ? Grey("首页") + Grey("上一页")
                                     : PageLink(1, "首页") + PageLink(ThisPage - 1, "上一页");
    const int64_t pages = Allpage.empty() ? 0 : std::stoll(Allpage);
    pager += pages - ThisPage < 1 ? Grey("下一页") + Grey("尾页")
                                  : PageLink(ThisPage + 1, "下一页") + PageLink(pages, "尾页");
    Response.Write(
        "  <tr>\r\n    <td colspan=\"5\"><table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">\r\n"
        "      <tr>\r\n        <td></td>\r\n        <td></td>\r\n        <td></td>\r\n"
        "        <td><input type=\"checkbox\" name=\"chkall\" value=\"on\" onclick=\"CheckAll(this.form)\">"
        "选中所有记录 <input type=\"submit\" value=\"删除\" name=\"B1\"></td>\r\n      </tr>\r\n"
        "      <tr>\r\n        <td>共有" +
        Figure(Allrecord) + "条记录</td>\r\n        <td>共" + Figure(Allpage) + "页</td>\r\n        <td>现在是第" +
        Figure(std::to_string(ThisPage)) + "页</td>\r\n        <td>" + pager +
        "</td>\r\n      </tr>\r\n      <tr>\r\n        <td></td>\r\n      </tr>\r\n    </table></td>\r\n  </tr>\r\n");
  }

  void WriteEnd() {
    Response.Write(kListEnd);
    fragment::end(*this);
    Response.Write(kTail);
    if (Rs.IsOpen()) Rs.Close();
    Rs = Recordset();
    closedb();
  }

  int64_t i = 1;
  Recordset rs1;
  std::string sql1, b;
  int64_t bb = 0;
  int64_t ThisPage = 1;
  int64_t Pagesize = kPageSize;
  std::string Allrecord, Allpage;
};

}  // namespace

TARVENIX_PAGE("user_sc", Class189);

}  // namespace tarvenix
