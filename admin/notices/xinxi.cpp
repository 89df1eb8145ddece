// The page `admin/xinxi`: every notice, 30 to a page, searched by account,
// contact name or keyword, or filtered by approval; each row with its
// hidden panel of actions, and the ticked rows approved or deleted at once.
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "admin/admin_fragments.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

// Builds the notice list in one pass. The request's mode and search texts choose the where clause
// and its bound parameters, and the recordset is opened at the requested page. A loop then writes
// two table rows per notice. The counter k both limits that loop and numbers the elements the
// browser script shows and hides. The totals are copied out of the recordset before it is closed,
// because the counts line and pager come afterwards, and the trimmed search values stay in fields
// so that the pager links can repeat them.
constexpr int64_t kPageSize = 30;

// The markup ends with thisForm and the table still open, so the rows, the counts line and the
// buttons written later all fall inside that form. The three search forms close before it starts,
// since HTML forms cannot nest. The script finds elements by the names and ids that WriteRow and
// WriteFoot produce, so the two sides have to change together.
constexpr std::string_view kHead = R"html(<link href="../css.CSS" rel="stylesheet" type="text/css">
<style type="text/css">
<!--
body {background-color: #dadae9; margin-top: 16px; margin-left: 0px;}
-->
</style>
<script language="JavaScript">
<!--
function loadThreadFollow(t_id, b_id) {
  if (!document.getElementById('followImg' + t_id)) return;
  var row = document.getElementById('follow' + t_id);
  row.style.display = row.style.display == 'none' ? '' : 'none';
}
function showoperatealert(id) {
  var form = document.thisForm;
  if (id == 1) { form.action = 'xinxi_yz.asp'; form.target = '_self'; form.submit(); }
  if (id == 2) { form.action = 'xinxi_del.asp'; form.target = '_self'; form.submit(); }
}
function CheckAll(form) {
  for (var i = 0; i < form.elements.length; i++) {
    var e = form.elements[i];
    if (e.name != 'chkall') e.checked = form.chkall.checked;
  }
}
//-->
</script>
<table width="96%" border="0" align="center" cellpadding="2" cellspacing="1" bgcolor="#FFFFFF">
  <tr>
    <td colspan="6" bgcolor="#EEEEF6">
    <table border="0" cellspacing="0" cellpadding="0"><tr>
      <td><form name="sou1" method="POST" action="xinxi.asp?dick=1">按帐号：<input type="text" name="T1" size="10"> <input type="submit" value="查找" name="B1"></form></td>
      <td><form name="sou2" method="POST" action="xinxi.asp?dick=2">按姓名：<input type="text" name="T2" size="10"> <input type="submit" value="查找" name="B1"></form></td>
      <td><form name="sou3" method="POST" action="xinxi.asp?dick=3">按关键词：<input type="text" name="T3" size="10"> <input type="submit" value="查找" name="B1"></form></td>
    </tr></table>
    <a href="xinxi.asp?dick=4">显示未(<font color="#DB0000">ⅹ</font>)验证信息</a>---<a href="xinxi.asp?dick=5">显示已(√)验证的信息</a>---<a href="xinxi.asp?dick=">显示全部信息</a>
    </td>
  </tr>
<form name="thisForm" method="POST" action="">
)html";

// Six columns whose widths add up to 100 percent. The search bar, the action panel, the counts
// line and the button row span them with colspan 6, so a column added or dropped here changes
// those four as well.
constexpr std::string_view kHeaderRow = R"html(  <tr bgcolor="#C4C4DE">
    <td width="6%" height="22" align="center">选择</td>
    <td width="44%" align="center">标题</td>
    <td width="12%" align="center">姓名</td>
    <td width="20%" align="center">日期</td>
    <td width="6%" align="center">验证</td>
    <td width="12%" align="center">操作</td>
  </tr>
)html";

// Closes the form and the table that kHead opened, so it has to be written last. The arguments 1
// and 2 pick the approve and delete targets in showoperatealert.
constexpr std::string_view kButtons = R"html(  <tr bgcolor="#EEEEF6">
    <td colspan="6" height="30" align="center"><img src="img/ershou_2.gif" alt="通过验证" style="cursor:pointer" onclick="showoperatealert(1)"> <img src="img/ershou_1.gif" alt="删除" style="cursor:pointer" onclick="showoperatealert(2)"></td>
  </tr>
</form>
</table>
)html";

// Popup appends the width and height with a leading comma, so this list ends without one.
constexpr std::string_view kPopupFeatures =
    "toolbar=no,location=no,directories=no,status=no,menubar=no,scrollbars=yes,resizable=yes,copyhistory=no,left=300,"
    "top=100";

// The id is placed unchanged inside a quoted script string within an attribute, so the caller
// passes it URL-encoded already. For xinxi_tj.asp with id 7, width 250 and height 150, the link
// opens "xinxi_tj.asp?id=7" with ",width=250,height=150" after the shared features. The windows
// share the name Sample, so a second popup reuses the one already open.
std::string Popup(std::string_view page, const std::string& id, int width, int height, std::string_view text) {
  return "<a href=\"javascript:void(0)\" onclick=\"window.open('" + std::string(page) + "?id=" + id +
         "','Sample','" + std::string(kPopupFeatures) + ",width=" + std::to_string(width) +
         ",height=" + std::to_string(height) + "');return false;\">" +
         std::string(text) + "</a>";
}

// The inactive counterpart of PageLink, with the same trailing space so that the pager keeps its
// spacing.
std::string Grey(std::string_view word) { return "<font color=\"#6C6C6C\">" + std::string(word) + "</font>&nbsp;"; }

std::string Coloured(const std::string& number) { return "<font color=\"#B84A00\">" + number + "</font>"; }

class Class82 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::admin::conn(*this);
    fragment::admin::cookies(*this);
    Response.Write(kHead);

    // Starts at 1 because the loop compares it with <= Pagesize and the rows use it as their
    // position.
    k = 1;
    dick = Trim(Request("dick"));
    t1 = Trim(Request("T1"));
    t2 = Trim(Request("t2"));
    t3 = Trim(Request("T3"));
    ThisPage = RequestedPage();
    Params params;
    // The trailing space matters: a where or order clause is appended directly.
    sql = "select id,username,biaoti,leixing,jiage,name,fbsj,yz from [xinxi] ";
    // The parameters follow the order of the question marks, so mode 3 binds its pattern twice:
    // "abc" becomes "%abc%" for the title and again for the memo. Modes 4 and 5 have no
    // placeholder and leave the list empty. The id as second sort key gives rows with an equal
    // first key a fixed order, so that paging neither repeats nor drops them.
    if (dick == "1") {
      sql += "where username=? order by b desc, id desc";
      params = {t1};
    } else if (dick == "2") {
      sql += "where name like ? order by b desc, id desc";
      params = {"%" + t2 + "%"};
    } else if (dick == "3") {
      sql += "where biaoti like ? or memo like ? order by b desc, id desc";
      params = {"%" + t3 + "%", "%" + t3 + "%"};
    } else if (dick == "4") {
      sql += "where yz<>1 order by b desc, id desc";
    } else if (dick == "5") {
      sql += "where yz=1 order by b desc, id desc";
    } else {
      // An empty mode, as the link for all notices sends it, and an unknown one both end here.
      sql += "order by fbsj desc, id desc";
    }
    Rs = Recordset();
    Rs.OpenPage(sql, conn, kPageSize, ThisPage, params);
    // Response.End does not return, so an empty result gets neither the heading row nor the pager
    // or buttons.
    if (Rs.RecordCount() == 0) {
      Response.Write("<li>没有记录");
      Response.End();
    }
    // WriteFoot runs after the recordset is closed and relies on these copies.
    Pagesize = kPageSize;
    Allrecord = Rs.RecordCount();
    Allpage = Rs.PageCount();

    // From here on a failing step is skipped and the page goes on.
    Response.Write(kHeaderRow);
    // The counter is advanced outside the guarded steps. A row that fails still uses up its
    // position, and if MoveNext kept failing the loop would still stop after 30 rounds.
    while (!Rs.Eof() && k <= Pagesize) {
      ResumeOne([&] { WriteRow(); });
      ++k;
      ResumeOne([&] { Rs.MoveNext(); });
    }
    // Each step is guarded separately, so a close that fails does not cost the reader the counts
    // line and pager.
    ResumeOne([&] { Rs.Close(); });
    ResumeOne([&] { closedb(); });
    ResumeOne([&] { WriteFoot(); });
    Response.Write(kButtons);
  }

 private:
  // The page asked for: 1 when absent, empty, no whole number or below 1.
  int64_t RequestedPage() const {
    const std::string page = Trim(Request("page"));
    // At most 15 digits are accepted, which always fits in 64 bits, so stoll cannot overflow. "-2"
    // and "1.5" contain a character other than a digit and give 1; "007" gives 7. No upper limit
    // is applied here.
    if (page.empty() || page.size() > 15 || page.find_first_not_of("0123456789") != std::string::npos) return 1;
    const int64_t number = std::stoll(page);
    return number < 1 ? 1 : number;
  }

  // A value of the row; "" where it cannot be read.
  std::string Value(const std::function<std::string()>& read) {
    // The callers put the conversion inside the callback too, so a date that cannot be parsed
    // blanks its own cell and not the whole row.
    std::string text;
    ResumeOne([&] { text = read(); });
    return text;
  }

  // The markup is collected in one string and written at the end, so a failure on the way leaves
  // no half-written row in the table.
  void WriteRow() {
    uid = Value([&] { return Rs("id").Text(); });
    const std::string position = std::to_string(k);
    const std::string url_id = UrlEncode(uid);
    // The two flags are not opposites. A value that is neither 1 nor 0, or that cannot be read,
    // leaves both false: the row shows the cross but offers no approval link.
    const bool approved = Value([&] { return Rs("yz").Text(); }) == "1";
    const bool waiting = Value([&] { return Rs("yz").Text(); }) == "0";

    std::string row = "  <tr bgcolor=\"#EEEEF6\">\r\n";
    // The box has the same name, selectedid, as the parameter of the panel links, so the delete
    // page reads one parameter for both.
    row += "    <td height=\"22\" align=\"center\"><input type=\"checkbox\" name=\"selectedid\" value=\"" +
           HtmlEncode(uid) + "\"></td>\r\n";
    row += "    <td><a href=\"../xinfo.asp?dick=" + url_id + "\" target=\"_blank\">" +
           Value([&] { return HtmlEncode(Rs("biaoti").Text()); }) + "</a></td>\r\n";
    row += "    <td align=\"center\"><a href=\"../sdlx.asp?username=" +
           Value([&] { return UrlEncode(Rs("username").Text()); }) + "\" target=\"_blank\">" +
           Value([&] { return HtmlEncode(Rs("name").Text()); }) + "</a></td>\r\n";
    row += "    <td align=\"center\">" + Value([&] {
             const DateTime when = CDate(Rs("fbsj"));
             return ShortDateText(when) + " " + TimeText(when);
           }) +
           "</td>\r\n";
    row += approved ? "    <td align=\"center\">√</td>\r\n"
                    : "    <td align=\"center\"><b><font color=\"#DB0000\">ⅹ</font></b></td>\r\n";
    // The position, not the notice id, ties the switch to its panel: the third row has followImg3
    // and follow3, and its click calls the script with 3.
    row += "    <td align=\"center\"><span id=\"followImg" + position +
           "\" style=\"cursor:pointer\" onclick=\"loadThreadFollow(" + position +
           ",5)\"><font color=\"#DB0000\">面板</font></span></td>\r\n  </tr>\r\n";

    row += "  <tr id=\"follow" + position + "\" style=\"display:none\" bgcolor=\"#F6F6FB\">\r\n";
    // The attribute is appended straight after the closing quote of href; no space is added here.
    const std::string confirm(fragment::admin::kConfirmDeleteAttribute);
    row += "    <td colspan=\"6\" align=\"right\"><a href=\"xinxi_del.asp?selectedid=" + url_id + "\"" + confirm +
           ">删除该信息</a> ";
    row += "<a href=\"xinxi_hfdel.asp?selectedid=" + url_id + "\"" + confirm + ">删除所有回复</a> ";
    row += Popup("xinxi_edit.asp", url_id, 560, 530, "编辑该信息") + " ";
    row += Popup("xinximail.asp", url_id, 380, 380, "发送邮件") + " ";
    row += Popup("xinxi_tj.asp", url_id, 250, 150, "信息推荐");
    if (waiting) row += " <a href=\"xinxi_yz.asp?selectedid=" + url_id + "\">通过验证</a>";
    row += "</td>\r\n  </tr>\r\n";
    Response.Write(row);
  }

  // The check-all box, the counts line and the pager.
  void WriteFoot() {
    // The check-all box lies inside thisForm, so this.form reaches the row boxes. Its name,
    // chkall, is the one CheckAll looks up and skips.
    std::string foot = "  <tr bgcolor=\"#EEEEF6\">\r\n    <td colspan=\"6\" align=\"center\">"
                       "<input type=\"checkbox\" name=\"chkall\" value=\"on\" onclick=\"CheckAll(this.form)\">选中所有"
                       " 共有&nbsp;" +
                       Coloured(std::to_string(Allrecord)) + "&nbsp;条记录 共 " + Coloured(std::to_string(Allpage)) +
                       " 页 现在是第 " + Coloured(std::to_string(ThisPage)) + " 页    ";
    if (ThisPage < 2) {
      foot += Grey("首页") + Grey("上一页");
    } else {
      foot += PageLink(1, "首页") + PageLink(ThisPage - 1, "上一页");
    }
    // On page 3 of 3 the difference is 0 and both words are grey; on page 2 of 3 it is 1 and both
    // link to page 3. A page number beyond the last gives a negative difference and is grey as
    // well.
    if (Allpage - ThisPage < 1) {
      foot += Grey("下一页") + Grey("尾页");
    } else {
      foot += PageLink(ThisPage + 1, "下一页") + PageLink(Allpage, "尾页");
    }
    Response.Write(foot + "</td>\r\n  </tr>\r\n");
  }

  // The search and mode carry over from page to page.
  std::string PageLink(int64_t page, std::string_view word) const {
    // The texts are encoded so that a search for "a&b" stays one parameter and does not split the
    // query string.
    return "<a href=\"xinxi.asp?page=" + std::to_string(page) + "&t1=" + UrlEncode(t1) + "&t2=" + UrlEncode(t2) +
           "&t3=" + UrlEncode(t3) + "&dick=" + UrlEncode(dick) + "\">" + std::string(word) + "</a>&nbsp;";
  }

  void closedb() { fragment::admin::closedb(*this); }

  // The first four hold trimmed request values for the whole page; uid is overwritten with each
  // row.
  std::string dick, t1, t2, t3, uid;
  int64_t ThisPage = 1, Pagesize = kPageSize, Allrecord = 0, Allpage = 0, k = 1;
};

}  // namespace

TARVENIX_PAGE("admin/xinxi", Class82);

}  // namespace tarvenix
