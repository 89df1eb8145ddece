// The page `admin/adminmail`: the mail-settings editor. Shows the `mail` row
// named by `id`; with ok=1 stores the posted account, keeping the stored
// password when the password field is empty.
#include <optional>
#include <string>

#include "admin/admin_fragments.h"
#include "admin/admin_values.h"
#include "includes/request_origin.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

constexpr std::string_view kSaved =
    "<script language=JavaScript>\r"
    "alert('修改成功！');window.location='adminmail.asp?id=1'</script>";

constexpr std::string_view kStyle =
    "<link href=\"../css.CSS\" rel=\"stylesheet\" type=\"text/css\">\r\n"
    "<style type=\"text/css\">\r\n"
    "body {background-color: #dadae9;}\r\n"
    ".style1 {color: #FFFFFF; font-weight: bold; font-size: 12px;}\r\n"
    "</style>\r\n";

// One request either saves or shows the form. Both paths start from the row number in id and the
// recordset opened for it, so those are set up before ok is looked at.
class Class6 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::admin::conn(*this);
    fragment::admin::cookies(*this);

    // The id is required for showing as well as for saving; without a readable one the page stops
    // before any query runs.
    const std::optional<int64_t> row = admin_values::DecimalId(Request("id"));
    if (!row) throw ScriptError("id is not a row number");
    id = *row;
    sql = "SELECT * FROM [mail] WHERE id = ?";
    Rs = Recordset();
    Rs.Open(sql, conn, adOpenKeyset, adLockOptimistic, {id});

    // Only the exact text 1 saves. The form's action carries ok=1 in its query string, so a plain
    // visit with just an id shows the form.
    if (Request("ok") == "1") {
      Save();
      return;
    }
    WriteForm();
  }

  void closedb() { fragment::admin::closedb(*this); }

 private:
  // Stores the posted fields, then ends the response with an alert that loads the editor again.
  // Each way out is either Response.End or a thrown error, so the form is not written after a
  // save.
  void Save() {
    if (IsCrossSiteAdminRequest(Request)) {
      Response.Write("<script language=JavaScript>\ralert('" + std::string(kForeignAdminRequestRefused) +
                     "');window.location='adminmail.asp?id=" + std::to_string(id) + "'</script>");
      Response.End();
    }
    // Rs was opened by AspClassInit for this id, so an empty recordset means there is no row to
    // update.
    if (Rs.Eof()) throw ScriptError("no mail row with that id");
    const std::string password = Request("mailpass");
    int64_t changed = 0;
    // The form never shows the stored password, so an empty field means "unchanged" and mailpass
    // is left out of the statement. The field is not trimmed: a single blank counts as a new
    // password and is stored.
    if (password.empty()) {
      changed = conn.Execute("UPDATE [mail] SET mailsmtp = ?, mailname = ?, mailform = ? WHERE id = ?",
                             {Request("mailsmtp"), Request("mailname"), Request("mailform"), id});
    } else {
      // The values are bound by position, so their order must follow the column order in the text,
      // with id last for the WHERE.
      changed = conn.Execute(
          "UPDATE [mail] SET mailsmtp = ?, mailname = ?, mailpass = ?, mailform = ? WHERE id = ?",
          {Request("mailsmtp"), Request("mailname"), password, Request("mailform"), id});
    }
    // Catches a row that vanished between opening Rs and the update, so the success message
    // appears only after a row was changed.
    if (changed != 1) throw ScriptError("the mail row was not updated");
    Response.Write(kSaved);
    Response.End();
  }

  void Row(std::string_view label, std::string_view input) {
    Response.Write("      <tr><td width=\"40%\" align=\"right\" bgcolor=\"#FFFFFF\">");
    Response.Write(label);
    Response.Write("</td><td bgcolor=\"#FFFFFF\">");
    Response.Write(input);
    Response.Write("</td></tr>\r\n");
  }

  // The name serves as both input name and column name, and Save reads the same name back, so all
  // three must agree. HtmlEncode keeps a stored quote or angle bracket from ending the value
  // attribute.
  std::string TextInput(std::string_view name) {
    return "<input type=\"text\" name=\"" + std::string(name) + "\" size=\"20\" value=\"" +
           HtmlEncode(Rs(name).Text()) + "\">";
  }

  void WriteForm() {
    Response.Write(kStyle);
    Response.Write(
        "<table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\"><tr><td align=\"center\">\r\n"
        "<form name=\"form1\" method=\"POST\" action=\"adminmail.asp?ok=1&id=" +
        std::to_string(id) + "\">\r\n"
        "  <table width=\"100%\" border=\"0\" cellpadding=\"4\" cellspacing=\"1\" bgcolor=\"#ADAED6\">\r\n"
        "      <tr><td colspan=\"2\" height=\"25\" bgcolor=\"#6D6FAA\" class=\"style1\">邮件系统配置</td></tr>\r\n");
    Row("Smtp服务器：", TextInput("mailsmtp"));
    Row("有效邮箱：", TextInput("mailname"));
    // Written without TextInput so that the stored password does not reach the browser; Save
    // relies on this field being empty when nothing was typed.
    Row("访问密码：", "<input type=\"password\" name=\"mailpass\" size=\"20\" value=\"\">");
    Row("发信人邮箱：", TextInput("mailform"));
    Response.Write(
        "      <tr><td colspan=\"2\" align=\"center\" bgcolor=\"#eeeeee\">"
        "<input type=\"submit\" name=\"Submit\" value=\"确认设置\" class=\"Tips_bo\"> "
        "<input type=\"reset\" name=\"Submit\" value=\"取消设置\" class=\"Tips_bo\"></td></tr>\r\n"
        "  </table>\r\n");
    // TextInput reads from Rs, so the recordset and the connection can be closed only after the
    // last Row above.
    Rs.Close();
    conn.Close();
    Response.Write("</form>\r\n</td></tr></table>\r\n");
  }

  int64_t id = 0;
};

}  // namespace

TARVENIX_PAGE("admin/adminmail", Class6);

}  // namespace tarvenix
