// The page `admin/admin_add`: the form for a new administrator account above
// the list of accounts, each with its delete link; ?dick=del&id= deletes.
#include <optional>
#include <string>

#include "admin/admin_fragments.h"
#include "admin/admin_values.h"
#include "includes/request_origin.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

// The form posts to admin_addchk.asp, so a new account is not stored by this page. The last line
// opens a div that stays open around the list until AspClassInit closes it.
constexpr std::string_view kFormAndBlock =
    "<link href=\"../css.CSS\" rel=\"stylesheet\" type=\"text/css\">\r\n"
    "<style type=\"text/css\">\r\n"
    "body {background-color: #dadae9;}\r\n"
    ".style1 {color: #FFFFFF; font-weight: bold;}\r\n"
    "</style>\r\n"
    "<div align=\"center\">\r\n"
    "<form method=\"POST\" action=\"admin_addchk.asp\">\r\n"
    "<table width=\"100%\" border=\"1\" cellpadding=\"4\" cellspacing=\"0\" bordercolor=\"#ADAED6\" "
    "style=\"border-collapse: collapse\">\r\n"
    "  <tr><td colspan=\"2\" height=\"25\" bgcolor=\"#6D6FAA\" class=\"style1\">增加管理员</td></tr>\r\n"
    "  <tr><td width=\"20%\" align=\"right\">用户名：</td>"
    "<td><input type=\"text\" name=\"username\" size=\"60\" maxlength=\"20\"></td></tr>\r\n"
    "  <tr><td align=\"right\">密&nbsp; 码：</td>"
    "<td><input type=\"password\" name=\"password\" size=\"60\" maxlength=\"20\"></td></tr>\r\n"
    "  <tr><td colspan=\"2\"><table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\"><tr>"
    "<td width=\"50%\" align=\"center\"><input type=\"submit\" name=\"B1\" value=\"确认添加\"></td>"
    "<td width=\"50%\" align=\"center\"><input type=\"reset\" name=\"B1\" value=\"取消添加\"></td>"
    "</tr></table></td></tr>\r\n"
    "</table>\r\n"
    "</form>\r\n"
    "</div>\r\n"
    "<div align=\"center\">\r\n";

// Leaves the table open: WriteList appends the rows and AspClassInit writes the closing tag.
constexpr std::string_view kListHead =
    "<table width=\"100%\" border=\"1\" cellpadding=\"4\" cellspacing=\"0\" bordercolor=\"#ADAED6\" "
    "style=\"border-collapse: collapse\">\r\n"
    "  <tr bgcolor=\"#BDBEDE\"><td align=\"center\"><font color=\"#990000\">编号</font></td>"
    "<td align=\"center\"><font color=\"#990000\">管理帐号</font></td>"
    "<td align=\"center\"><font color=\"#990000\">相关操作</font></td></tr>\r\n";

constexpr std::string_view kDeleted =
    "<script language=JavaScript>alert('删除帐号成功！');window.location='admin_add.asp';</script>";
constexpr std::string_view kLastAccount =
    "<script language=JavaScript>alert('这是最后一个管理帐号，不能删除！请先增加一个新的管理员。');"
    "window.location='admin_add.asp';</script>";

class Class8 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::admin::conn(*this);
    fragment::admin::cookies(*this);
    Response.Write(kFormAndBlock);
    dick = Request("dick");
    // Each answer that del writes ends the response, so after one of them nothing below runs.
    if (dick == "del") del();
    if (dick != "del") WriteList();
    closedb();
    Response.Write("</table>\r\n</div>\r\n");
  }

  void closedb() { fragment::admin::closedb(*this); }

  // Deletes the account named by id. Its answers are alerts that reload admin_add.asp without
  // dick, so the list is read afresh and the deletion is not sent again.
  void del() {
    Procedure("del", [&] {
      // Comes before the id is read and the DELETE runs, so a refused request changes no row.
      // Response.End does not return, so only one answer is ever written.
      if (IsCrossSiteAdminRequest(Request)) {
        Response.Write("<script language=JavaScript>alert('" + std::string(kForeignAdminRequestRefused) +
                       "');window.location='admin_add.asp';</script>");
        Response.End();
      }
      const std::optional<int64_t> row = admin_values::DecimalId(Request("id"));
      if (!row) throw ScriptError("id is not a row number");
      id = *row;
      // One statement: of two deletions at once, one leaves the last account.
      const int64_t deleted =
          conn.Execute("DELETE FROM admin WHERE id = ? AND (SELECT COUNT(*) FROM admin) > 1", {id});
      // No deleted row has two causes, and the count tells them apart. With account 5 as the only
      // row, the guard 1 > 1 is false, nothing is deleted and the count for id 5 is 1, so the
      // refusal is shown. If id 5 is already gone the count is 0 and the request gets the normal
      // deletion message.
      if (deleted == 0 && conn.Scalar("SELECT COUNT(*) FROM admin WHERE id = ?", {id}).Integer() > 0) {
        Response.Write(kLastAccount);
        Response.End();
      }
      Response.Write(kDeleted);
      Response.End();
    });
  }

 private:
  void WriteList() {
    Response.Write(kListHead);
    // A running number for display, separate from the row id: accounts with ids 3 and 7 are shown
    // as 1 and 2, while their delete links carry 3 and 7.
    i = 1;
    sql = "SELECT id, username FROM admin";
    Rs = Recordset();
    Rs.Open(sql, conn, adOpenForwardOnly, adLockReadOnly);
    // Rows are collected here and written after the loop, so a read that throws midway sends none
    // of them.
    std::string rows;
    while (!Rs.Eof()) {
      rows += "  <tr><td align=\"center\">" + std::to_string(i) + "</td><td align=\"center\">" +
              HtmlEncode(Rs("username").Text()) + "</td><td align=\"center\"><a href=\"?dick=del&id=" +
              Rs("id").Text() + "\"" + std::string(fragment::admin::kConfirmDeleteAttribute) + ">删除</a></td></tr>\r\n";
      ++i;
      Rs.MoveNext();
    }
    Response.Write(rows);
    Rs.Close();
  }

  std::string dick;
  int64_t i = 0;
  int64_t id = 0;
};

}  // namespace

TARVENIX_PAGE("admin/admin_add", Class8);

}  // namespace tarvenix
