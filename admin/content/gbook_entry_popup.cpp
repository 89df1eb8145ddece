/*
 * Shows and saves the popup for one guestbook entry, editing either the question or the answer as
 * `popup_.answer` decides. The form posts back to its own address with chk=1, which leads into
 * savehf; other requests get the form. Both paths work on the row opened in `Rs`, so the id check
 * and the Open must come first.
 */
#include "admin/content/gbook_entry_popup.h"

#include "admin/admin_fragments.h"
#include "admin/content/content_common.h"

namespace tarvenix::admin_content {

void EntryPopupPage::AspClassInit() {
  fragment::admin::conn(*this);
  fragment::admin::cookies(*this);
  id = Trim(Request("id"));
  // Answers a bad id with a message before RowId could throw. Since the id is now digits only, it
  // can go into the form's action address unencoded.
  if (!IsRowId(id)) {
    Response.Write("<li>参数错误！");
    Response.End();
  }
  if (popup_.answer) gbook2 = Trim(Request("memo"));
  sql = "select id, " + std::string(popup_.columns) + " from gbook where id = ?";
  Rs = Recordset();
  // Opened with adLockOptimistic because savehf writes through this same recordset.
  Rs.Open(sql, conn, adOpenKeyset, adLockOptimistic, {RowId(id)});
  const std::string chk = Request("chk");
  // savehf ends the page on both its refusal and its success, so the form below is not written
  // after a save.
  if (chk == "1") savehf();

  std::string out;
  out += "<meta http-equiv=\"Content-Language\" content=\"zh-cn\">\r\n"
         "<link rel=\"stylesheet\" type=\"text/css\" href=\"../css.CSS\">\r\n";
  out += "<title>" + std::string(popup_.title) + "</title>\r\n<body topmargin=\"0\" leftmargin=\"0\">\r\n";
  out += "<div align=\"center\">\r\n<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" "
         "style=\"border-collapse: collapse\" width=\"180\" height=\"35\">\r\n";
  out += "<form method=\"POST\" action=\"?id=" + id + "&chk=1\">\r\n";
  out += "<tr><td width=\"181\" height=\"10\" colspan=\"2\" align=\"center\">" + std::string(popup_.heading) +
         "</td></tr>\r\n";
  out += "<tr><td width=\"181\" height=\"20\" colspan=\"2\" align=\"center\">"
         "<textarea rows=\"7\" name=\"memo\" cols=\"22\">";
  Response.Write(out);
  // The question as stored; the answer only when it is being changed (chk=2).
  if (!popup_.answer) {
    Response.Write(HtmlEncode(Rs("gbook1").Text()));
  } else if (chk == "2") {
    // Without chk=2 the answer box starts empty, even if an answer is stored.
    Response.Write(HtmlEncode(Rs("gbook2").Text()));
  }
  out = "</textarea></td></tr>\r\n";
  out += "<tr><td width=\"60\" height=\"6\"></td><td width=\"121\" height=\"6\" align=\"center\">"
         "<input type=\"submit\" value=\"提交\" name=\"B1\" "
         "style=\"color: #FFFFFF; border: 1px solid #000000; background-color: #666666\"></td></tr>\r\n";
  out += "</form>\r\n</table>\r\n</div>\r\n";
  Response.Write(out);
  closedb();
}

void EntryPopupPage::closedb() { fragment::admin::closedb(*this); }

// Expects `Rs` on the entry's row, and for an answer `gbook2` already filled from the request. The
// origin check precedes the first Set, so a refused request changes nothing.
void EntryPopupPage::savehf() {
  Procedure("savehf", [&] {
    if (FromAnotherSite(*this)) RefuseInPopup(*this);
    if (popup_.answer) {
      Rs.Set("gbook2", gbook2);
      Rs.Set("hfsj", Now());
      // The guestbook list takes hf = 1 as answered. Editing the question leaves hf and hfsj as
      // they were.
      Rs.Set("hf", 1);
    } else {
      Rs.Set("gbook1", Trim(Request("memo")));
    }
    Rs.Update();
    Rs.Close();
    Response.Write(popup_.saved);
    cl(*this);
    Response.End();
  });
}

}  // namespace tarvenix::admin_content
