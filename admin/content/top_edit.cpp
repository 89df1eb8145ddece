/*
 * Shows one row of a tree's top table in a small form and, when that form comes back with dick=ok,
 * writes the new name and sort number. AspClassInit() sets id first, because ok() and the query
 * for the form both depend on it. The form's address carries the id again, so the second request
 * finds the same row. The name of the top table also serves as the name of its text column and of
 * the form field.
 */
#include "admin/content/top_edit.h"

#include "admin/admin_fragments.h"
#include "admin/content/content_common.h"

namespace tarvenix::admin_content {

void TopEditPage::AspClassInit() {
  fragment::admin::conn(*this);
  fragment::admin::cookies(*this);
  id = Request("id");
  if (Request("dick") == "ok") {
    ok();
    Response.End();
  }

  // SQL cannot bind a table name as a parameter, so it is joined in from tree_, while the id goes
  // through the placeholder.
  const std::string table(tree_.top);
  sql = "select * from [" + table + "] where id = ?";
  Rs = Recordset();
  Rs.Open(sql, conn, adOpenKeyset, adLockReadOnly, {RowId(id)});
  if (Rs.Eof() || Rs.Bof()) {
    Response.Write("<li>参数错误！");
    Response.End();
  }
  const std::string name = Rs(table).Text();
  const std::string paixu = Rs("paixu").Text();
  Rs.Close();

  std::string out;
  out += "<html>\r\n<head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\r\n";
  out += "<title>" + std::string(tree_.top_edit_title) + "</title>\r\n";
  out += "<link rel=\"stylesheet\" type=\"text/css\" href=\"../css.CSS\">\r\n</head>\r\n";
  out += "<body topmargin=\"0\" leftmargin=\"0\">\r\n<div align=\"center\">\r\n";
  out += "<form method=\"POST\" action=\"" + std::string(tree_.top_edit_page) + "?dick=ok&id=" + UrlEncode(id) +
         "\">\r\n";
  out += "<table width=\"322\" border=\"1\" cellpadding=\"0\" cellspacing=\"0\" bordercolor=\"#cccccc\" "
         "style=\"border-collapse: collapse\">\r\n";
  out += "<tr><td height=\"20\" bgcolor=\"#BDBEDE\" align=\"center\"><font color=\"#A30000\">" +
         std::string(tree_.top_edit_heading) + "</font></td></tr>\r\n";
  out += "<tr><td height=\"20\">" + std::string(tree_.top_edit_label) + "<input type=\"text\" name=\"" + table +
         "\" size=\"20\" value=\"" + HtmlEncode(name) + "\"></td></tr>\r\n";
  out += "<tr><td height=\"20\">排序数字：<input type=\"text\" name=\"paixu\" size=\"20\" value=\"" +
         HtmlEncode(paixu) + "\"></td></tr>\r\n";
  out += "<tr><td height=\"20\" align=\"center\"><input type=\"submit\" value=\"确认修改\" name=\"B1\"></td></tr>\r\n";
  out += "</table>\r\n</form>\r\n</div>\r\n</body>\r\n</html>\r\n";
  Response.Write(out);
  closedb();
}

void TopEditPage::closedb() { fragment::admin::closedb(*this); }

void TopEditPage::ok() {
  Procedure("ok", [&] {
    if (FromAnotherSite(*this)) RefuseInPopup(*this, 3000);
    const std::string table(tree_.top);
    const std::string paixu = Request("paixu");
    // Test and conversion both trim the text, so " 12 " passes and is stored as 12. The test comes
    // before the recordset opens, so a bad number leaves the row untouched.
    if (!IsWholeNumber(Trim(paixu))) {
      Response.Write(kSortNotWhole);
      Response.End();
    }
    Rs = Recordset();
    Rs.Open("select * from [" + table + "] where id = ?", conn, adOpenKeyset, adLockOptimistic, {RowId(id)});
    // The name goes as posted: the editor makes no test of it.
    Rs.Set(table, Request(table));
    Rs.Set("paixu", WholeNumber(Trim(paixu)));
    Rs.Update();
    Rs.Close();
    Response.Write(std::string(tree_.top_edit_done) +
                   "<li>刷新后可以看到结果！<body onLoad=\"setTimeout(window.close, 3000)\">");
  });
}

}  // namespace tarvenix::admin_content
