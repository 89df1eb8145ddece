/*
 * Draws and saves rows of gonggao, with a GonggaoKind supplying the row type, the texts and the
 * page names. The list links to the edit and delete pages; the entry form posts to the add
 * handler, and the editor posts back to itself with ok=1. ItemForm() draws the form for both, so
 * its fields biaoti, te and neirong must match what those two handlers read. After a change, a
 * script shows an alert and returns to the kind's list. Handlers run their checks before the write
 * and count on Response.End() to stop the page.
 */
#include "admin/content/gonggao_pages.h"

#include "admin/admin_fragments.h"
#include "admin/content/content_common.h"
#include "includes/request_origin.h"
#include "platform/db/messages.h"

namespace tarvenix::admin_content {
namespace {

// The form links no style sheet: its labels get the area's 12 px here.
constexpr std::string_view kFormStyle =
    "<style type=\"text/css\">\r\n<!--\r\nbody {\r\n\tbackground-color: #dadae9;\r\n}\r\ntd {font-size: 12px}\r\n"
    ".style1 {color: #FFFFFF; font-weight: bold}\r\n.STYLE7 {color: #DB0000}\r\n-->\r\n</style>\r\n";

// The entry form and the editor share one frame; `selected_te` marks the
// stored display flag in the editor (-1: none, the browser shows 0).
std::string ItemForm(std::string_view title, std::string_view heading, std::string_view action,
                     std::string_view biaoti_value, int64_t selected_te, std::string_view neirong,
                     std::string_view submit, std::string_view reset) {
  // biaoti_value and neirong enter the markup as they are, so the caller must escape them: the
  // editor passes encoded text, the entry form empty strings. A raw quote in the title would end
  // the value attribute early.
  std::string out;
  out += "<title>" + std::string(title) + "</title>\r\n" + std::string(kFormStyle);
  out += "<table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\"><tr><td width=\"78%\">\r\n";
  out += "<table width=\"100%\" height=\"404\" border=\"1\" align=\"center\" cellpadding=\"0\" cellspacing=\"0\" "
         "bordercolor=\"#ADAED6\" style=\"border-collapse: collapse\">\r\n";
  out += "<form name=\"theForm\" method=\"POST\" action=\"" + std::string(action) + "\">\r\n";
  out += "<tr><td colspan=\"2\" height=\"25\" bgcolor=\"#6D6FAA\"><span class=\"style1\" style=\"font-size: 9pt\">" +
         std::string(heading) + "</span></td></tr>\r\n";
  out += "<tr><td width=\"90\" height=\"25\" align=\"center\">标题：</td><td>"
         "<input type=\"text\" name=\"biaoti\" size=\"40\" maxlength=\"50\" tabindex=\"1\" value=\"" +
         std::string(biaoti_value) +
         "\" style=\"font-weight: bold; font-size: 11px; font-family: Verdana; color: #333333; "
         "background-color: #F7F7F7\"> 显示方式：<select name=\"te\" id=\"te\">";
  // A te of 0 marks the first option and 1 the second; any other number marks neither.
  out += std::string("<option value=\"0\"") + (selected_te == 0 ? " selected" : "") + ">无颜色普通显示</option>";
  out += std::string("<option value=\"1\" class=\"STYLE7\"") + (selected_te == 1 ? " selected" : "") +
         ">红色的醒目显示</option></select></td></tr>\r\n";
  out += "<tr><td width=\"90\" align=\"center\">内容：</td><td><textarea name=\"neirong\" rows=\"21\" cols=\"64\">" +
         std::string(neirong) + "</textarea></td></tr>\r\n";
  out += "<tr><td colspan=\"2\" height=\"30\" bgcolor=\"#eeeeee\"><table width=\"100%\" border=\"0\"><tr>"
         "<td align=\"right\"><input type=\"submit\" value=\"" + std::string(submit) + "\" name=\"B1\"></td>"
         "<td><input type=\"reset\" value=\"" + std::string(reset) + "\" name=\"B1\"></td></tr></table></td></tr>\r\n";
  out += "</form>\r\n</table>\r\n</td></tr></table>\r\n";
  return out;
}

}  // namespace

// The static object is built on the first call and lives until the program ends, so pages can keep
// a reference to it in kind_. Its leixing is both the list's filter and the value stored with a
// new row.
const GonggaoKind& Announcements() {
  static const GonggaoKind kind{
      .leixing = 0,
      .list_page = "listgonggao.asp",
      .list_heading = "&nbsp;网站公告管理",
      .add_page = "addGONGGAO.ASP",
      .add_link = "增加公告",
      .edit_page = "editGONGGAO.ASP",
      .delete_page = "delGONGGAO.ASP",
      .add_title = "增加公告",
      .add_heading = "添加首页公告",
      .add_check = "addgonggaochk.asp",
      .added = "增加公告成功！",
      .edited = "编辑公告成功！",
      .deleted = "删除公告成功！",
  };
  return kind;
}

// leixing must differ from that of Announcements(), or both lists would show the same rows. A
// member added to GonggaoKind needs a value in both functions; one left out just becomes an empty
// text or 0.
const GonggaoKind& News() {
  static const GonggaoKind kind{
      .leixing = 1,
      .list_page = "listnews.asp",
      .list_heading = "&nbsp;行业信息管理",
      .add_page = "addnews.asp",
      .add_link = "增加新闻",
      .edit_page = "editnews.ASP",
      .delete_page = "delnews.ASP",
      .add_title = "增加信息",
      .add_heading = "添加行业信息",
      .add_check = "news_addchk.asp",
      .added = "增加信息成功！",
      .edited = "编辑信息成功！",
      .deleted = "删除信息成功！",
  };
  return kind;
}

void GonggaoPage::closedb() { fragment::admin::closedb(*this); }

// The alert holds up the script until it is dismissed; only then does the browser move to the
// list. The text stands unescaped in a single-quoted JavaScript string, so pass fixed messages
// without apostrophes or line breaks.
std::string GonggaoPage::AlertAndList(std::string_view alert) const {
  return "<script language=JavaScript>\ralert('" + std::string(alert) + "');window.location='" +
         std::string(kind_.list_page) + "'</script>";
}

void GonggaoListPage::AspClassInit() {
  fragment::admin::conn(*this);
  fragment::admin::cookies(*this);
  Response.Write("<link rel=\"stylesheet\" type=\"text/css\" href=\"../css.CSS\">\r\n");
  sql = "select * from [gonggao] where leixing=? order by id";
  Rs = Recordset();
  // A keyset cursor can give its size, so RecordCount() goes into the header before the first row
  // is read.
  Rs.Open(sql, conn, adOpenKeyset, adLockReadOnly, {kind_.leixing});
  std::string out;
  out += "<style type=\"text/css\">\r\n<!--\r\nbody {\r\n\tbackground-color: #dadae9;\r\n}\r\n"
         ".style1 {color: #FFFFFF; font-weight: bold; font-size: 12px}\r\n.style2 {font-size: 12px}\r\n-->\r\n"
         "</style>\r\n";
  out += "<table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\"><tr><td>\r\n";
  out += "<table width=\"100%\" border=\"1\" align=\"center\" cellpadding=\"0\" cellspacing=\"0\" "
         "bordercolor=\"#ADAED6\" style=\"border-collapse: collapse\">\r\n";
  out += "<tr><td height=\"25\" bgcolor=\"#6D6FAA\"><span class=\"style1\">" + std::string(kind_.list_heading) +
         "</span></td></tr>\r\n";
  out += "<tr><td><span class=\"style2\">记录总数：<font color=\"#FFFF00\" style=\"background-color: #800000\">" +
         std::to_string(Rs.RecordCount()) + "</font> <font color=\"#606060\">[</font><a href=\"" +
         std::string(kind_.add_page) + "\"><font color=\"#B00000\"><u>" + std::string(kind_.add_link) +
         "</u></font></a><font color=\"#606060\">]</font></span>\r\n";
  out += "<table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">\r\n";
  Response.Write(out);
  // The colour flips in the same step that moves to the next row: rows 1 and 3 get #FFFFFF, row 2
  // gets #FAFAFA.
  for (bool white = true; !Rs.Eof(); Rs.MoveNext(), white = !white) {
    const std::string item = Rs("id").Text();
    const std::string cell = std::string("<td style=\"border-bottom: 1px solid #ADAED6\" bgcolor=\"") +
                             (white ? "#FFFFFF" : "#FAFAFA") + "\"";
    // IsNumber() is asked first so that Integer() is not called on a null or text te; such a row
    // counts as not red.
    const bool red = Rs("te").IsNumber() && Rs("te").Integer() == 1;
    out = "<tr>" + cell + " width=\"6%\" align=\"center\"><b><font color=\"#6B6B6B\">" + item + "</font></b></td>";
    out += cell + " width=\"62%\"><a href=\"javascript:win=open('../GONGGAO.ASP?id=" + item +
           "','offer','width=560,height=450,status=no,menubar=yes,scrollbars=yes,resizable=yes,top=0,"
           "left=0'); win.focus()\">"
           "<font color=\"#000000\">" + HtmlEncode(Rs("biaoti").Text()) + "</font> [" +
           (red ? "<font color=\"#B00000\"><strong>√</strong></font>" : "<font color=\"#0066FF\"><strong>ⅹ</strong></font>") +
           "] </a></td>";
    out += cell + " width=\"10%\" align=\"center\"><a href=\"" + std::string(kind_.edit_page) + "?id=" + item +
           "\"><font color=\"#B00000\">修改</font></a></td>";
    // Returning the answer of confirm() cancels the link when the user declines; without the
    // return, the browser would follow it either way.
    out += cell + " width=\"10%\" align=\"center\"><a href=\"" + std::string(kind_.delete_page) + "?id=" + item +
           "\" onClick=\"return confirm('您确定删除吗?此操作将不能恢复!');\"><font color=\"#B00000\">删除</font></a></td>"
           "</tr>\r\n";
    Response.Write(out);
  }
  Response.Write("</table>\r\n</td></tr>\r\n</table>\r\n</td></tr></table>\r\n");
  Rs.Close();
  closedb();
}

// Needs no rows, so it skips conn(), which the pages that use the table call first. The form posts
// to add_check.
void GonggaoFormPage::AspClassInit() {
  fragment::admin::cookies(*this);
  Response.Write(ItemForm(kind_.add_title, kind_.add_heading, kind_.add_check, "", -1, "", "确认添加", "取消添加"));
}

// Stops at the first test that fails, so a row is stored only when all of them pass. Without End()
// in a branch, the insert would still run after the error message.
void GonggaoAddPage::AspClassInit() {
  fragment::admin::conn(*this);
  fragment::admin::cookies(*this);
  if (Request("biaoti").empty()) {
    Response.Write("请输入新闻标题!");
    Response.End();
  }
  const std::string biaoti = Request("biaoti");
  if (Request("neirong").empty()) {
    Response.Write("请输入新闻内容!");
    Response.End();
  }
  const std::string neirong = Request("neirong");
  // Trimmed before the test, so a te of " 1 " is judged and stored as 1.
  const std::string te = Trim(Request("te"));
  if (!IsWholeNumber(te)) {
    Response.Write(kFlagNotWhole);
    Response.End();
  }
  if (FromAnotherSite(*this)) {
    Response.Write(kForeignAdminRequestRefused);
    Response.End();
  }
  sql = "select * from [gonggao] where 0";  // no rows: only the new one
  Rs = Recordset();
  Rs.Open(sql, conn, adOpenKeyset, adLockOptimistic);
  Rs.AddNew();
  Rs.Set("biaoti", biaoti);
  Rs.Set("neirong", neirong);
  Rs.Set("te", WholeNumber(te));
  Rs.Set("data", Now());
  // Taken from kind_ and not from the form: the page that was called decides which list the item
  // lands in.
  Rs.Set("leixing", kind_.leixing);
  Rs.Update();
  Rs.Close();
  conn.Close();
  Response.Write(AlertAndList(kind_.added));
  Response.End();
}

void GonggaoDeletePage::AspClassInit() {
  fragment::admin::conn(*this);
  fragment::admin::cookies(*this);
  Response.Write("<meta http-equiv=\"Content-Language\" content=\"zh-cn\">\r\n");
  if (FromAnotherSite(*this)) {
    Response.Write(AlertAndList(kForeignAdminRequestRefused));
    Response.End();
  }
  const int64_t item = RowId(Request("id"));
  // The id alone picks the row; kind_ only chooses the message and the list to return to. The
  // number of deleted rows is not looked at, so an id that matches nothing gets the same alert.
  conn.Execute("delete from gonggao where id = ?", {item});
  Response.Write(AlertAndList(kind_.deleted));
  conn.Close();
  Response.Write("<style type=\"text/css\">\r\n<!--\r\nbody,td {\r\n\tcolor: #FF0000;\r\n}\r\nbody {\r\n"
                 "\tbackground-color: #dadae9;\r\n}\r\n-->\r\n</style>\r\n");
}

// One recordset serves two passes: without ok=1 the row fills the form, with ok=1 the posted
// fields are written back to it. Hence adLockOptimistic even when the row is only shown.
void GonggaoEditPage::AspClassInit() {
  fragment::admin::conn(*this);
  fragment::admin::cookies(*this);
  const std::string id = Request("id");
  sql = "select * from gonggao where id = ?";
  Rs = Recordset();
  Rs.Open(sql, conn, adOpenKeyset, adLockOptimistic, {RowId(id)});
  const std::string ok = Request("ok");
  // `ok` is compared as a number: absent is no match, a text no number fails.
  if (!ok.empty() && CDbl(ok) == 1) {
    const std::string te = Trim(Request("te"));
    if (!IsWholeNumber(te)) {
      Response.Write(kFlagNotWhole);
      Response.End();
    }
    if (FromAnotherSite(*this)) {
      Response.Write(kForeignAdminRequestRefused);
      Response.End();
    }
    Rs.Set("biaoti", Request("biaoti"));
    Rs.Set("neirong", Request("neirong"));
    // Each save replaces the time stored when the item was added. leixing is not set, so the item
    // stays in its list.
    Rs.Set("data", Now());
    Rs.Set("te", WholeNumber(te));
    Rs.Update();
    Response.Write("<script language=JavaScript>\ralert('" + std::string(kind_.edited) + "');window.location='" +
                   std::string(kind_.list_page) + "'</script>");
    Response.End();
  }
  // Reached only when no save was asked for. An id without a row has to stop here, since the reads
  // below need a current row.
  if (Rs.Eof()) throw ScriptError(db::kNoCurrentRow);
  // The title goes into its box escaped for the attribute and nothing else:
  // the page is GB2312, so a blank written as "&nbsp;" would come back as
  // the text "&#160;".
  const std::string title = AttributeEncode(Rs("biaoti").Text());
  // A null or non-numeric te becomes -1, which leaves both options of the form unmarked.
  const int64_t te = Rs("te").IsNumber() ? Rs("te").Integer() : -1;
  // The text goes back into the text area exactly as stored: escaped for
  // the page, the browser shows and posts the stored characters.
  const std::string neirong = HtmlEncode(Rs("neirong").Text());
  Rs.Close();
  conn.Close();
  // ok=1 and the id travel in the address and the fields in the posted body; Request() reads both.
  // The id is the text as received, hence UrlEncode().
  Response.Write(ItemForm("修改公告新闻", "修改公告新闻",
                          std::string(kind_.edit_page) + "?ok=1&id=" + UrlEncode(id), title, te, neirong, "确认修改",
                          "取消修改"));
}

}  // namespace tarvenix::admin_content
