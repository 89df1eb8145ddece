// The page `admin/user_editmail`: the popup form for a plain-text mail to a
// member, the address prefilled from the row.
#include <string>

#include "admin/admin_fragments.h"
#include "admin/members/member_admin.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

// Only prepares the mail: it looks up the stored address, offers it in an editable field and
// leaves the sending to the page that the form posts to.
class Class72 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::admin::conn(*this);
    fragment::admin::cookies(*this);
    id = Trim(Request("id"));
    const std::optional<int64_t> key = admin_members::DecimalValue(id);
    // Stops the page for an empty, non-numeric or overlong id, so the query below can dereference
    // key.
    if (!key) NoMember();
    sql = "SELECT email FROM [user] WHERE id = ?";
    Rs = Recordset();
    Rs.Open(sql, conn, adOpenForwardOnly, adLockReadOnly, {*key});
    if (Rs.Eof()) NoMember();

    const std::string button_style = "color: #FFFFFF; background-color: #666666; border: 1px solid #000000";
    // The save side reads the fields maildizhi, mailbiaoti and S1 by these names; if one is
    // renamed here alone, that page finds it empty and answers that the form is incomplete. It
    // sends to the address as posted, so an edit in the form counts and the member's row stays as
    // it was.
    Response.Write(
        "<meta http-equiv=\"Content-Language\" content=\"zh-cn\">\r\n" + std::string(admin_members::kStyleLink) +
        "<title>发送邮件</title>\r\n<body topmargin=\"3\" leftmargin=\"0\">\r\n<div align=\"center\">\r\n"
        "<table width=\"352\" border=\"1\" bordercolor=\"#CCCCCC\" cellspacing=\"0\" cellpadding=\"2\" "
        "style=\"border-collapse: collapse\">\r\n"
        "<form method=\"POST\" action=\"user_editmailchk.asp?id=" +
        id +
        "\">\r\n"
        "<tr><td width=\"70\"><font color=\"#DB0000\">邮件标题：</font></td><td><input type=\"text\" "
        "name=\"mailbiaoti\" size=\"39\" maxlength=\"50\"></td></tr>\r\n"
        "<tr><td><font color=\"#DB0000\">用户地址：</font></td><td><input type=\"text\" name=\"maildizhi\" "
        "size=\"39\" maxlength=\"40\" value=\"" +
        HtmlEncode(Rs("email").Text()) +
        "\"></td></tr>\r\n"
        "<tr><td><font color=\"#DB0000\">邮件内容：<br>（纯文字）</font></td><td><textarea name=\"S1\" rows=\"16\" "
        "cols=\"37\"></textarea></td></tr>\r\n"
        "<tr><td colspan=\"2\" align=\"center\"><input type=\"submit\" value=\"提交\" name=\"B1\" style=\"" +
        button_style + "\"></td></tr>\r\n</form>\r\n</table>\r\n</div>\r\n</body>\r\n");
    // Must follow the Response.Write above, which still reads the email field from the open row.
    Rs.Close();
    Rs = Recordset();
    closedb();
  }

  void closedb() { fragment::admin::closedb(*this); }

 private:
  // Does not return, which both checks above depend on.
  [[noreturn]] void NoMember() {
    Response.Write(admin_members::kBadParameter);
    Response.End();
  }

  std::string id;
};

}  // namespace

TARVENIX_PAGE("admin/user_editmail", Class72);

}  // namespace tarvenix
