/*
 * Serves the entry form, the add handler, the edit popup, its save and the deletion for children
 * of a two-level tree. Table names, page addresses and labels come from `tree_`, so the same
 * bodies work for any tree handed to the constructor. The bodies open `conn`, check the login, and
 * the writing ones vet the request before a statement runs. Table and column names are joined into
 * the SQL from `tree_`, while request values are bound to `?`. The forms name their inputs after
 * the columns, which is how the handlers find them again.
 */
#include "admin/content/child_pages.h"

#include <string_view>

#include "admin/admin_fragments.h"
#include "admin/content/content_common.h"

namespace tarvenix::admin_content {
namespace {

// Carries no return of its own, because the add handler appends a timed refresh to it while the
// edit save lets the popup close itself.
constexpr std::string_view kEmpty = "<li>错误，类别为空！";
constexpr std::string_view kExists = "类别已经存在，请确认你的输入是正确的！";
constexpr std::string_view kBackground =
    "<style type=\"text/css\">\r\n<!--\r\nbody {\r\n\tbackground-color: #dadae9;\r\n}\r\n-->\r\n</style>\r\n";

}  // namespace

void TreePage::closedb() { fragment::admin::closedb(*this); }

// Needs `conn` open, and the caller must already have written the opening select tag. The column
// holding the name is called like the table, so `table` serves for both. The match with `selected`
// is on text, not on number: for row id 7, "7" marks the option and "07" marks none.
bool TreePage::WriteParentOptions(const std::string& selected) {
  const std::string table(tree_.top);
  sql = "select * from [" + table + "] order by paixu desc";
  Rs = Recordset();
  Rs.Open(sql, conn, adOpenKeyset, adLockReadOnly);
  // Returning before any output leaves the caller free to write its own message and end the page.
  if (Rs.Eof()) return false;
  std::string out;
  for (; !Rs.Eof(); Rs.MoveNext()) {
    const std::string row_id = Rs("id").Text();
    out += "<option value=\"" + row_id + "\"" + (row_id == selected ? " selected" : "") + ">" +
           HtmlEncode(Rs(table).Text()) + "</option>\r\n";
  }
  Response.Write(out);
  Rs.Close();
  return true;
}

void ChildFormPage::AspClassInit() {
  fragment::admin::conn(*this);
  fragment::admin::cookies(*this);
  const std::string id = Request("id");
  const std::string top(tree_.top), child(tree_.child);
  std::string out;
  out += "<link rel=\"stylesheet\" type=\"text/css\" href=\"../css.CSS\">\r\n" + std::string(kBackground);
  out += "<div align=\"center\">\r\n<table width=\"100%\" border=\"1\" cellpadding=\"0\" cellspacing=\"0\" "
         "bordercolor=\"#ADAED6\" style=\"border-collapse: collapse\">\r\n";
  // The preselected id travels on in the action address, apart from the parent chosen in the
  // select, so the add handler can offer a link back to this form with the same preselection.
  out += "<form name=\"dick\" method=\"post\" action=\"" + std::string(tree_.add_child_check) + "?id=" +
         UrlEncode(id) + "\">\r\n";
  out += "<tr><td height=\"25\" bgcolor=\"#BDBEDE\" align=\"center\">" + std::string(tree_.add_child_heading) +
         "</td></tr>\r\n";
  out += "<tr><td height=\"25\">" + std::string(tree_.parent_label) + "<select size=\"1\" name=\"" + top +
         "\" style=\"font-size: 9pt\">\r\n";
  Response.Write(out);
  if (!WriteParentOptions(id)) {
    Response.Write("没有类别请添加！");
    Response.End();
  }
  // The parent options were the last thing read from the database; the rest of the form is plain
  // text.
  closedb();
  out = "</select></td></tr>\r\n";
  out += "<tr><td height=\"25\">分类名称：<input type=\"text\" name=\"" + child + "\" size=\"19\"></td></tr>\r\n";
  out += "<tr><td height=\"25\">排序数字：<input type=\"text\" name=\"paixu\" size=\"19\" value=\"0\"></td></tr>\r\n";
  out += "<tr><td height=\"25\" align=\"right\"><input type=\"submit\" value=\"确认添加\" name=\"B1\"> "
         "<input type=\"reset\" value=\"取消添加\" name=\"B1\"></td></tr>\r\n";
  out += "</form>\r\n</table>\r\n</div>\r\n";
  Response.Write(out);
}

// Runs its checks from cheap to costly: empty fields, origin of the request, form of the numbers,
// then the search for the name. Each failed check ends the page or throws, so AddNew is reached
// only with a numeric parent, a trimmed name and a whole sort number.
void ChildAddPage::AspClassInit() {
  fragment::admin::conn(*this);
  fragment::admin::cookies(*this);
  const std::string top(tree_.top), child(tree_.child);
  const std::string parent = Request(top);
  const std::string name = Trim(Request(child));
  const std::string paixu = Trim(Request("paixu"));
  // A name of blanks alone counts as empty, since it was trimmed above. A sort number of 0 passes,
  // because the text "0" is not empty.
  if (parent.empty() || name.empty() || paixu.empty()) {
    Response.Write(std::string(kEmpty) + RefreshTo(tree_.list_page, 2));
    Response.End();
  }
  if (FromAnotherSite(*this)) RefuseAndReturn(*this, tree_.list_page);
  const int64_t parent_id = RowId(parent);
  if (!IsWholeNumber(paixu)) {
    Response.Write(std::string(kSortNotWhole) + RefreshTo(tree_.list_page, 2));
    Response.End();
  }
  // The search covers the whole child table, not just the chosen parent: a name filed under parent
  // 1 is refused under parent 2 as well.
  sql = "select * from [" + child + "] where " + child + " = ?";
  Rs = Recordset();
  Rs.Open(sql, conn, adOpenKeyset, adLockOptimistic, {name});
  if (!Rs.Eof()) {
    Response.Write(std::string(kExists) + RefreshTo(tree_.list_page, 2));
    Response.End();
  }
  // The same recordset that found no match takes the new row, which is why it was opened with
  // adLockOptimistic and not read-only.
  Rs.AddNew();
  Rs.Set(top, parent_id);
  Rs.Set(child, name);
  Rs.Set("paixu", WholeNumber(paixu));
  Rs.Update();
  Response.Write("类别添加成功！！<br><a href=\"" + std::string(tree_.add_child_page) + "?id=" +
                 UrlEncode(Request("id")) + "\">继续添加</a>");
  Rs.Close();
  closedb();
  Response.Write(kBackground);
}

// Fills the fields from the request rather than from the stored row; the database is read just for
// the parent options. The link that opens this popup must therefore carry classid, the parent id,
// the name and paixu.
void ChildEditPage::AspClassInit() {
  fragment::admin::conn(*this);
  fragment::admin::cookies(*this);
  const std::string top(tree_.top), child(tree_.child);
  std::string out;
  out += "<title>" + std::string(tree_.child_edit_title) + "</title>\r\n";
  out += "<link rel=\"stylesheet\" type=\"text/css\" href=\"../css.CSS\">\r\n<body topmargin=\"0\" leftmargin=\"0\">\r\n";
  out += "<div align=\"center\">\r\n<table width=\"325\" height=\"68\" border=\"1\" cellpadding=\"0\" "
         "cellspacing=\"0\" bordercolor=\"#CCCCCC\" style=\"border-collapse: collapse\">\r\n";
  out += "<form name=\"dick\" method=\"POST\" action=\"" + std::string(tree_.child_edit_check) + "?classid=" +
         UrlEncode(Request("classid")) + "\">\r\n";
  out += "<tr><td bgcolor=\"#BDBEDE\">" + std::string(tree_.parent_label) + "<select size=\"1\" name=\"" + top +
         "\" style=\"font-size: 9pt\">\r\n";
  Response.Write(out);
  if (!WriteParentOptions(Trim(Request(top)))) {
    Response.Write(tree_.no_parent);
    Response.End();
  }
  closedb();
  out = "</select></td></tr>\r\n";
  // Request text lands inside a quoted attribute, so it is encoded; a raw quote in a name would
  // end the value early.
  out += "<tr><td>" + std::string(tree_.child_edit_name_label) + "<input type=\"text\" name=\"" + child +
         "\" size=\"19\" value=\"" + HtmlEncode(Request(child)) + "\"></td></tr>\r\n";
  out += "<tr><td>排序数字：<input type=\"text\" name=\"paixu\" size=\"19\" value=\"" + HtmlEncode(Request("paixu")) +
         "\"></td></tr>\r\n";
  out += "<tr><td align=\"center\"><input type=\"submit\" value=\"确认修改\" name=\"B1\" "
         "style=\"color: #000000; border: 0; background-color: #eeeeee\"></td></tr>\r\n";
  out += "</form>\r\n</table>\r\n</div>\r\n";
  Response.Write(out);
}

// Every refusal writes its message, then the self-close script, then ends the page. That order
// matters, as nothing after Response.End() would reach the popup.
void ChildEditCheckPage::AspClassInit() {
  fragment::admin::conn(*this);
  fragment::admin::cookies(*this);
  const std::string top(tree_.top), child(tree_.child);
  Response.Write("<title>" + std::string(tree_.child_edit_title) + "</title>");
  const std::string classid = Trim(Request("classid"));
  const std::string parent = Request(top);
  const std::string name = Trim(Request(child));
  const std::string paixu = Trim(Request("paixu"));
  if (parent.empty() || name.empty() || paixu.empty()) {
    Response.Write(kEmpty);
    cl(*this);
    Response.End();
  }
  if (FromAnotherSite(*this)) RefuseInPopup(*this);
  // Both ids are converted before the recordset is opened, so text that is no id throws while the
  // row is still untouched.
  const int64_t row = RowId(classid);
  const int64_t parent_id = RowId(parent);
  if (!IsWholeNumber(paixu)) {
    Response.Write(kSortNotWhole);
    cl(*this);
    Response.End();
  }
  sql = "select * from [" + child + "] where id = ?";
  Rs = Recordset();
  Rs.Open(sql, conn, adOpenKeyset, adLockOptimistic, {row});
  // The id was well formed but names no row, for instance when the child was deleted while the
  // popup stood open.
  if (Rs.Eof()) {
    Response.Write("参数错误！");
    cl(*this);
    Rs.Close();
    closedb();
    Response.End();
  }
  // An unchanged name keeps the answer about the sort number, but the
  // parent chosen in the form is stored too.
  const bool same_name = Trim(Rs(child).Text()) == name;
  Rs.Set(top, parent_id);
  // The stored name is compared after trimming, so a name differing just in outer blanks counts as
  // unchanged and its column is not set. Changing paixu from 0 to 5 under the same name stores the
  // parent and the 5, and answers about the sort number.
  if (!same_name) Rs.Set(child, name);
  Rs.Set("paixu", WholeNumber(paixu));
  Rs.Update();
  Response.Write(same_name ? "排序修改成功！" : "修改成功！！");
  cl(*this);
  Rs.Close();
  closedb();
}

// The origin check and RowId both come before the statement, so a refused or malformed request
// deletes nothing.
void ChildDeletePage::AspClassInit() {
  fragment::admin::conn(*this);
  fragment::admin::cookies(*this);
  if (FromAnotherSite(*this)) RefuseAndReturn(*this, tree_.list_page);
  const int64_t row = RowId(Request("id"));
  conn.Execute("delete from [" + std::string(tree_.child) + "] where id = ?", {row});
  Response.Write(std::string(tree_.child_delete_done) + RefreshTo(tree_.list_page, 1));
}

}  // namespace tarvenix::admin_content
