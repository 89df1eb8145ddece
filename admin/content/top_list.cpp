/*
 * Lists the rows of a tree's top table with their children folded underneath, and adds and deletes
 * top rows on the same page. AspClassInit() picks the branch from dick: the top table's name adds,
 * del deletes, anything else draws the list. TwoLevelTree supplies the table names, texts and page
 * names. The code expects both tables to have a name column called like the table itself, and the
 * child table a further column, named after the top table, that holds the parent's id.
 */
#include "admin/content/top_list.h"

#include <string_view>
#include <vector>

#include "admin/admin_fragments.h"
#include "admin/content/content_common.h"
#include "pages/manage/notice_picture.h"

namespace tarvenix::admin_content {
namespace {

// WriteList() gives top row N a span followImgN and a hidden row followN, so a click on the name
// in row 3 calls loadThreadFollow(3) and toggles follow3. The ids there must stay in step with
// this script.
constexpr std::string_view kFoldScript =
    "<script language=\"javascript\">\r\n"
    "function loadThreadFollow(t_id){\r\n"
    "  var targetImg = document.getElementById(\"followImg\" + t_id);\r\n"
    "  var targetDiv = document.getElementById(\"follow\" + t_id);\r\n"
    "  if (typeof(targetImg) == \"object\" && targetImg != null) {\r\n"
    "    if (targetDiv.style.display == \"none\") { targetDiv.style.display = \"\"; }\r\n"
    "    else { targetDiv.style.display = \"none\"; }\r\n"
    "  }\r\n"
    "}\r\n"
    "</script>\r\n";

constexpr std::string_view kPopupFeatures =
    "toolbar=no,location=no,directories=no,status=no,menubar=no,scrollbars=yes,resizable=yes,copyhistory=no,"
    "width=325,height=100,left=100,top=100";

constexpr std::string_view kEmpty = "<li>错误，类别为空！";
constexpr std::string_view kExists = "<li>错误，名称已经存在！";
constexpr std::string_view kBadId = "<li>参数错误！";

// The address lands in a single-quoted JavaScript string inside a double-quoted attribute, so it
// must hold neither kind of quote. Returning false keeps the browser from also following the #
// link.
std::string PopupLink(std::string_view address) {
  return "<a href=\"#\" onClick=\"javascript:window.open('" + std::string(address) + "','Sample','" +
         std::string(kPopupFeatures) + "');return false;\">[修]</a>";
}

}  // namespace

void TopListPage::AspClassInit() {
  fragment::admin::conn(*this);
  fragment::admin::cookies(*this);
  Response.Write(kFoldScript);
  dick = Request("dick");
  // The add form posts to ?dick= plus the table name, which is why tree_.top is the keyword. End()
  // after either action keeps the list from being drawn beneath its message.
  if (dick == tree_.top) {
    add();
    Response.End();
  }
  if (dick == "del") {
    del();
    Response.End();
  }
  WriteList();
}

void TopListPage::closedb() { fragment::admin::closedb(*this); }

void TopListPage::add() {
  Procedure("add", [&] {
    const std::string name = Trim(Request(tree_.top));
    const std::string paixu = Trim(Request("paixu"));
    // The name is already trimmed, so one made of blanks alone is refused as empty.
    if (name.empty()) {
      Response.Write(std::string(kEmpty) + RefreshTo(tree_.list_page, 2));
      Response.End();
    }
    if (FromAnotherSite(*this)) RefuseAndReturn(*this, tree_.list_page);
    if (!IsWholeNumber(paixu)) {
      Response.Write(std::string(kSortNotWhole) + RefreshTo(tree_.list_page, 2));
      Response.End();
    }
    const std::string table(tree_.top);
    // One recordset does two jobs: it looks for a row of the same name and, if there is none,
    // takes the new one, hence the writable lock. Only the name is bound; SQL cannot bind the
    // table and column, which come from tree_.
    sql = "select * from [" + table + "] where " + table + " = ?";
    Rs = Recordset();
    Rs.Open(sql, conn, adOpenKeyset, adLockOptimistic, {name});
    if (!Rs.Eof()) {
      Response.Write(kExists);
      Rs.Close();
      Response.Write(RefreshTo(tree_.list_page, 2));
      Response.End();
    }
    Rs.AddNew();
    Rs.Set(table, name);
    Rs.Set("paixu", WholeNumber(paixu));
    Rs.Update();
    Response.Write(std::string(tree_.add_done) + RefreshTo(tree_.list_page, 1));
    Rs.Close();
  });
}

void TopListPage::del() {
  Procedure("del", [&] {
    id = Trim(Request("id"));
    // Comes before RowId(), so the conversion sees only text that passed as an id.
    if (!IsRowId(id)) {
      Response.Write(kBadId);
      Response.End();
    }
    if (FromAnotherSite(*this)) RefuseAndReturn(*this, tree_.list_page);
    const int64_t top = RowId(id);
    const std::string table(tree_.top);
    // Declared outside the block because the files are deleted after the commit. It stays empty
    // for a tree without deletes_notices, and the loop then does nothing.
    std::vector<std::string> pictures;
    {
      // The top row, its children and (for a category) its notices with
      // everything that names them go together or not at all.
      Connection::Transaction deletion(conn);
      conn.Execute("delete from [" + table + "] where id = ?", {top});
      // Deleting top row 5 removes the children whose parent column holds 5.
      conn.Execute("delete from [" + std::string(tree_.child) + "] where " + table + " = ?", {top});
      if (tree_.deletes_notices) pictures = DeleteNoticesOf(top);
      deletion.Commit();
    }
    // Files go last: no notice row ever names a picture that is gone.
    for (const std::string& picture : pictures) deltu(picture);
    Response.Write(std::string(tree_.delete_done) + RefreshTo(tree_.list_page, 1));
  });
}

// Reads the picture names first and deletes the notices last, because their rows are needed until
// then: they supply the names, and the two subqueries find favourites and replies through them.
// Runs inside the caller's transaction and touches no files, only returning their names.
std::vector<std::string> TopListPage::DeleteNoticesOf(int64_t category) {
  std::vector<std::string> pictures;
  Recordset notices;
  notices.Open("select c, tupian from xinxi where class1 = ?", conn, adOpenKeyset, adLockReadOnly, {category});
  for (; !notices.Eof(); notices.MoveNext()) {
    // This skips only the picture; the notice itself is deleted below whatever its c holds.
    if (notices("c").Integer() != 1) continue;
    const std::string tupian = notices("tupian").Text();
    // The last four characters decide, in lower case: a name ending in .JPG is collected, while
    // one ending in .jpeg gives "jpeg" and is passed over.
    const std::string ext = LCase(Right(tupian, 4));
    if (ext == ".gif" || ext == ".jpg") pictures.push_back(tupian);
  }
  notices.Close();
  // Favourites and replies name a notice by its id as text.
  conn.Execute("delete from shoucang where scid in (select cast(id as text) from xinxi where class1 = ?)",
               {category});
  conn.Execute("delete from hf where xxid in (select cast(id as text) from xinxi where class1 = ?)", {category});
  conn.Execute("delete from xinxi where class1 = ?", {category});
  return pictures;
}

void TopListPage::deltu(const std::string& picture) {
  Procedure("deltu", [&] { DeleteNoticePicture(*this, picture); });
}

void TopListPage::WriteList() {
  const std::string table(tree_.top);
  sql = "select * from [" + table + "] order by paixu desc";
  Rs = Recordset();
  Rs.Open(sql, conn, adOpenKeyset, adLockReadOnly);
  std::string out;
  out += "<link rel=\"stylesheet\" type=\"text/css\" href=\"../css.CSS\">\r\n";
  out += "<style type=\"text/css\">\r\n<!--\r\nbody {\r\n\tbackground-color: #dadae9;\r\n}\r\n"
         ".style1 {color: #FFFFFF; font-weight: bold}\r\n.style2 {color: #DB0000}\r\n-->\r\n</style>\r\n";
  out += "<div align=\"center\"><form name=\"form1\" method=\"post\" action=\"" + std::string(tree_.list_page) +
         "?dick=" + table + "\">\r\n";
  out += "<table width=\"300\" border=\"1\" cellpadding=\"0\" cellspacing=\"0\" bordercolor=\"#ADAED6\" "
         "style=\"border-collapse: collapse\">\r\n";
  out += "<tr><td height=\"25\" bgcolor=\"#6D6FAA\"><span class=\"style1\">" + std::string(tree_.count_label) +
         std::to_string(Rs.RecordCount()) + "</span></td></tr>\r\n";
  out += "<tr><td height=\"25\">" + std::string(tree_.add_label) + "<input name=\"" + table +
         "\" type=\"text\" size=\"20\"></td></tr>\r\n";
  out += "<tr><td height=\"25\">排序数字：<input name=\"paixu\" type=\"text\" value=\"0\" size=\"20\"></td></tr>\r\n";
  out += "<tr><td height=\"25\" align=\"center\"><input type=\"submit\" name=\"B1\" value=\"确认添加\"></td></tr>\r\n";
  out += "</table></form></div>\r\n";
  out += "<table width=\"100%\" border=\"1\" cellpadding=\"0\" cellspacing=\"0\" bordercolor=\"#ADAED6\" "
         "style=\"border-collapse: collapse\">\r\n";
  out += "<tr bgcolor=\"#BDBEDE\"><td width=\"8%\" height=\"25\" align=\"center\">编号</td>"
         "<td width=\"40%\">名称</td><td colspan=\"3\" align=\"center\">操作</td>"
         "<td width=\"12%\" align=\"center\">排序</td></tr>\r\n";
  Response.Write(out);
  // k is only the row's number on the page and names the fold ids; the links carry the stored id.
  // Rows with ids 9 and 4, in that order, show as 1 and 2, but their delete links say 9 and 4.
  for (int64_t k = 1; !Rs.Eof(); Rs.MoveNext(), ++k) {
    const std::string top_id = Rs("id").Text();
    const std::string kk = std::to_string(k);
    out = "<tr><td height=\"25\" align=\"center\">" + kk + "</td>";
    out += "<td><span id=\"followImg" + kk + "\" style=\"CURSOR: hand; cursor: pointer\" onClick=\"loadThreadFollow(" +
           kk + ")\"><font color=\"#B00000\">" + HtmlEncode(Rs(table).Text()) + "</font></span></td>";
    out += "<td align=\"center\"><a href=\"" + std::string(tree_.list_page) + "?id=" + top_id + "&dick=del\"" +
           std::string(fragment::admin::kConfirmDeleteAttribute) + ">[删]</a></td>";
    out += "<td align=\"center\">[<a href=\"" + std::string(tree_.add_child_page) + "?id=" + top_id + "\">" +
           std::string(tree_.add_child_link) + "</a>]</td>";
    out += "<td align=\"center\">" + PopupLink(std::string(tree_.top_edit_page) + "?id=" + top_id) + "</td>";
    out += "<td align=\"center\"><font color=\"#B00000\">" + Rs("paixu").Text() + "</font></td></tr>\r\n";
    out += "<tr id=\"follow" + kk + "\" style=\"display:none\" bgcolor=\"#eeeeee\"><td colspan=\"6\">"
           "<table width=\"90%\" border=\"0\" align=\"center\" cellpadding=\"0\" cellspacing=\"0\">\r\n";
    Response.Write(out);
    // WriteChildren() uses a recordset of its own, so Rs keeps its place; reusing Rs there would
    // break this loop.
    WriteChildren(Rs("id").Integer());
    Response.Write("</table></td></tr>\r\n");
  }
  Response.Write("</table>\r\n<p align=\"center\"><font color=\"#B00000\">说明：排序数字越大越靠前显示！</font></p>\r\n");
  Rs.Close();
  closedb();
}

void TopListPage::WriteChildren(int64_t parent) {
  const std::string table(tree_.top), child(tree_.child);
  Recordset children;
  children.Open("select * from [" + child + "] where " + table + " = ? order by paixu desc", conn, adOpenKeyset,
                adLockReadOnly, {parent});
  // Without children this line is all the folded part shows, as the loop below then runs zero
  // times.
  if (children.Eof()) {
    Response.Write("<tr><td align=\"center\"><font color=\"#B00000\">没有类别</font></td></tr>\r\n");
  }
  std::string out;
  for (int64_t i = 1; !children.Eof(); children.MoveNext(), ++i) {
    const std::string child_id = children("id").Text();
    const std::string paixu = children("paixu").Text();
    // The popup fills its form from the address: the name travels URL-encoded.
    const std::string edit = std::string(tree_.child_edit_page) + "?paixu=" + paixu + "&" + table + "=" +
                             children(table).Text() + "&" + child + "=" + UrlEncode(children(child).Text()) +
                             "&classid=" + child_id;
    out = "<tr><td width=\"8%\" height=\"22\" align=\"center\"><font color=\"#666666\">" + std::to_string(i) +
          "</font></td>";
    out += "<td width=\"40%\"><font color=\"#666666\">" + HtmlEncode(children(child).Text()) + "</font></td>";
    out += "<td align=\"center\"><a href=\"" + std::string(tree_.child_delete_page) + "?id=" + child_id + "&dick=del\"" +
           std::string(fragment::admin::kConfirmDeleteAttribute) + "><font color=\"#666666\">[删]</font></a></td>";
    // The blank cell brings the row to six cells, the same number as a top row has.
    out += "<td align=\"center\">" + PopupLink(edit) + "</td><td>&nbsp;</td>";
    out += "<td width=\"12%\" align=\"center\"><font color=\"#666666\">" + paixu + "</font></td></tr>\r\n";
    Response.Write(out);
  }
  children.Close();
}

}  // namespace tarvenix::admin_content
