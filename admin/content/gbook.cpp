// The page `admin/gbook`: the guestbook entries for the administrators,
// all of them or one kind or the unanswered ones, newest first, each with
// the popups that edit, delete and answer it.
#include <string>
#include <string_view>

#include "admin/admin_fragments.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

// Leaves the table and the div open; the entry rows follow, and AspClassInit closes both at its
// end. The script shows or hides the row whose id is "follow" plus the number it is given,
// provided an element "followImg" with that number exists. WriteEntry must keep to both id forms.
constexpr std::string_view kHead =
    "<script language=\"javascript\">\r\n"
    "function loadThreadFollow(t_id,b_id){\r\n"
    "  var targetImg = document.getElementById(\"followImg\" + t_id);\r\n"
    "  var targetDiv = document.getElementById(\"follow\" + t_id);\r\n"
    "  if (typeof(targetImg) == \"object\" && targetImg != null) {\r\n"
    "    if (targetDiv.style.display == \"none\") { targetDiv.style.display = \"\"; }\r\n"
    "    else { targetDiv.style.display = \"none\"; }\r\n"
    "  }\r\n"
    "}\r\n"
    "</script>\r\n"
    "<meta http-equiv=\"Content-Language\" content=\"zh-cn\">\r\n"
    "<link rel=\"stylesheet\" type=\"text/css\" href=\"../css.CSS\">\r\n"
    "<style type=\"text/css\">\r\n<!--\r\nbody {\r\n\tbackground-color: #dadae9;\r\n}\r\n"
    ".style1 {color: #FFFFFF; font-weight: bold}\r\n.style2 {color: #FFFFFF}\r\n.style3 {font-size: 12px}\r\n"
    "-->\r\n</style>\r\n"
    "<div align=\"center\">\r\n"
    "<table border=\"1\" cellspacing=\"0\" cellpadding=\"0\" style=\"border-collapse: collapse\" "
    "bordercolor=\"#ADAED6\" width=\"100%\">\r\n"
    "<tr><td colspan=\"5\" height=\"28\" bgcolor=\"#6D6FAA\"><span class=\"style1\">留言管理</span></td></tr>\r\n"
    "<tr><td colspan=\"5\" height=\"23\"><a href=\"?dick=3\">&nbsp;</a><a href=\"?dick=3\">列出所有留言</a> "
    "<a href=\"?dick=1\">列出投诉留言</a> <a href=\"?dick=2\">列出普通留言</a> "
    "<a href=\"?dick=4\">没有回复的留言</a></td></tr>\r\n";

// The two feature strings differ in width alone, 300 against 200. They are placed inside a
// single-quoted script argument within a double-quoted attribute, so they must hold neither kind
// of quote.
constexpr std::string_view kWide =
    "toolbar=no,location=no,directories=no,status=no,menubar=no,scrollbars=yes,resizable=yes,copyhistory=no,"
    "width=300,height=175,left=300,top=100";
constexpr std::string_view kNarrow =
    "toolbar=no,location=no,directories=no,status=no,menubar=no,scrollbars=yes,resizable=yes,copyhistory=no,"
    "width=200,height=175,left=300,top=100";

// `ask` is a script test the popup waits for ("" for none).
std::string Popup(std::string_view address, std::string_view features, std::string_view text,
                  std::string_view ask = {}) {
  // With `ask` set to confirm('x') the handler reads if(confirm('x'))window.open(...);return
  // false; so the test governs just the opening. The closing return false runs either way and
  // keeps the "#" link from moving the list. The address is pasted in unescaped, so callers pass
  // fixed page names with a row id.
  const std::string open = "window.open('" + std::string(address) + "','Sample','" + std::string(features) + "');";
  return "<a href=\"#\" onClick=\"" + (ask.empty() ? open : "if(" + std::string(ask) + ")" + open) +
         "return false;\">" + std::string(text) + "</a>";
}

// Lists guestbook entries in one pass: choose the statement, open the recordset, then let
// WriteEntry print the current row while the loop moves on. WriteEntry depends on `Rs` standing on
// a row and on `k` holding that row's position.
class Class46 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::admin::conn(*this);
    fragment::admin::cookies(*this);
    Response.Write(kHead);
    dick = Trim(Request("dick"));
    // The request value is compared with fixed texts and picks a complete statement, so it does
    // not become part of the SQL itself.
    if (dick == "1") {
      sql = "select * from gbook where lx=1 order by id desc";
    } else if (dick == "2") {
      sql = "select * from gbook where lx=0 order by id desc";
    } else if (dick == "4") {
      sql = "select * from gbook where hf=0 order by id desc";
    } else {
      // The "list all" link sends dick=3, which has no branch and ends up here, as do a missing
      // and an unknown value.
      sql = "select * from gbook order by id desc";
    }
    Rs = Recordset();
    Rs.Open(sql, conn, adOpenKeyset, adLockReadOnly);
    // Checked before the column headings go out, so an empty selection shows its message right
    // under the filter links.
    if (Rs.Eof()) {
      Response.Write("还没有留言内容！");
      Response.End();
    }
    Response.Write(
        "<tr bgcolor=\"#eeeeee\"><td width=\"6%\" height=\"23\" align=\"center\">编号</td>"
        "<td width=\"67%\" height=\"23\">内容</td><td width=\"6%\" height=\"23\" align=\"center\">\u3000</td>"
        "<td width=\"6%\" height=\"23\" align=\"center\">\u3000</td>"
        "<td width=\"15%\" height=\"23\" align=\"center\">是否回复</td></tr>\r\n");
    // `k` is advanced together with the recordset, so numbering starts at 1 in whichever list is
    // shown and follows the display order, not the row ids.
    for (k = 1; !Rs.Eof(); Rs.MoveNext(), ++k) WriteEntry();
    Rs.Close();
    closedb();
    Response.Write("</table>\r\n</div>\r\n");
  }

  void closedb() { fragment::admin::closedb(*this); }

 private:
  // Writes two table rows per entry: the visible one with the popup links, and a hidden one
  // holding the answer. `entry`, the database id, goes into the popup addresses, while `kk`, the
  // position, goes into the element ids.
  void WriteEntry() {
    const std::string entry = Rs("id").Text();
    const std::string kk = std::to_string(k);
    // IsNumber is tested first so that Integer is not asked of a column without a number; such an
    // entry counts as unanswered.
    const bool answered = Rs("hf").IsNumber() && Rs("hf").Integer() == 1;
    std::string out = "<tr bgcolor=\"#FFFFFF\">";
    out += "<td width=\"4%\" height=\"23\" bgcolor=\"#FAFAFA\" align=\"center\">" + kk + "</td>";
    // The entry text and the user name are encoded, so markup typed into them shows as text and
    // cannot break the table.
    out += "<td width=\"73%\" height=\"23\">" + HtmlEncode(Rs("gbook1").Text()) + "<br><font color=\"#767676\">〈" +
           HtmlEncode(Rs("username").Text()) + "&nbsp;" + Rs("fbsj").Text() + "〉</font></td>";
    out += "<td width=\"6%\" height=\"23\" bgcolor=\"#FAFAFA\" align=\"center\"><font color=\"#DB0000\">" +
           Popup("gbookedit.asp?id=" + entry + "&chk=2", kWide, "修改") + "</font></td>";
    // This popup alone passes a question, so declining it means the delete page is not requested
    // at all.
    out += "<td width=\"6%\" height=\"23\" align=\"center\"><font color=\"#DB0000\">" +
           Popup("gbookdel.asp?id=" + entry, kWide, "删除", fragment::admin::kConfirmDelete) + "</font></td>";
    out += "<td width=\"11%\" height=\"23\" bgcolor=\"#FAFAFA\" align=\"center\">";
    if (answered) {
      // The third entry gets the id followImg3 and calls loadThreadFollow(3,5), which toggles the
      // row follow3 written below. An unanswered entry gets the reply link instead, so its hidden
      // row has no toggle.
      out += "<span id=\"followImg" + kk + "\" style=\"CURSOR: hand; cursor: pointer\" onClick=\"loadThreadFollow(" +
             kk + ",5)\">查看回复</span>";
    } else {
      out += "<font color=\"#DB0000\">" + Popup("gbookhf.asp?id=" + entry, kNarrow, "回复留言") + "</font>";
    }
    out += "</td></tr>\r\n";
    // The answer is the administrators' own text and goes in as stored.
    out += "<tr style=\"display:none\" id=\"follow" + kk + "\"><td colspan=\"5\">"
           "<table border=\"0\" width=\"100%\" cellspacing=\"0\" cellpadding=\"0\"><tr><td bgcolor=\"#CCCCFF\">"
           "&nbsp;<font color=\"#C95100\">" + Rs("gbook2").Text() + "</font> " + Rs("hfsj").Text() + "&nbsp;[" +
           Popup("gbookhf.asp?id=" + entry + "&chk=2", kNarrow, "修改") + "]</td></tr></table></td></tr>\r\n";
    Response.Write(out);
  }

  // Position of the entry being written; the loop in AspClassInit sets it to 1 before the first
  // use.
  int64_t k = 0;
  std::string dick;
};

}  // namespace

TARVENIX_PAGE("admin/gbook", Class46);

}  // namespace tarvenix
