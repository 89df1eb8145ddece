// The page `xinxi_mail`: the popup in which a logged-in member writes a
// mail to the poster of a notice. The form carries the member's own address
// (editable) and, hidden, the address stored with the notice; it posts to
// xinxi_mailchk, which mails only to an address stored for that id.
#include <string>

#include "includes/fragments.h"
#include "includes/window_close.h"
#include "pages/replies/popup.h"
#include "platform/text/encode.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

constexpr int kDelay = 2000;

// All the work happens in AspClassInit: the id and login checks, two lookups that end the popup
// when they find no row, then the form. The lookups fill useremail and emailto; those two and id
// are the only variable text in the form.
class Class197 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::conn(*this);
    // The id is used twice further on: std::stoll parses it, and throws on text that starts with
    // no number or is out of range, and WriteForm puts it into the action as it stands. Both need
    // a plain decimal id, so this check has to come first.
    id = popup::PopupIdCheck(*this, "<li>参数错误1！", kDelay);
    popup::LoginOfferCheck(*this);

    // The signed name, as the login wrote it.
    username = Request.Cookies("dick", "username");
    Rs = Recordset();
    sql = "select email from [user] where username = ?";
    Rs.Open(sql, conn, adOpenForwardOnly, adLockReadOnly, {username});
    // Reading the email field below needs a current row, so a name without one must end the page
    // here.
    if (Rs.Eof()) popup::EndWith(*this, "<li>参数错误2！", kDelay);
    useremail = Rs("email").Text();
    Rs.Close();

    sql = "select email from xinxi where id = ?";
    Rs = Recordset();
    // Bound as a number rather than text: an id of "57" is compared as the integer 57.
    Rs.Open(sql, conn, adOpenForwardOnly, adLockReadOnly, {Variant(std::stoll(id))});
    if (Rs.Eof()) popup::EndWith(*this, popup::kBadParameter, kDelay);
    emailto = Rs("email").Text();
    Rs.Close();
    Rs = Recordset();
    // Both addresses are already held as strings, so the form needs no database. A query added to
    // WriteForm would have to run before this call.
    closedb();
    WriteForm();
  }

  void closedb() { fragment::closedb(*this); }
  void cl() { fragment::cl(*this, kDelay); }

 private:
  // The addresses stand inside quoted attributes, so they are encoded: a quote in one would
  // otherwise end the value early. The browser decodes them again, and xinxi_mailchk can compare
  // emailto with the stored address. That page reads the fields by these names, so a rename must
  // be made in both.
  void WriteForm() {
    Response.Write(
        "<meta http-equiv=\"Content-Language\" content=\"zh-cn\">\r\n"
        "<link rel=\"stylesheet\" type=\"text/css\" href=\"CSS.CSS\">\r\n"
        "<title>发送邮件</title>\r\n"
        "<body topmargin=\"3\" leftmargin=\"0\">\r\n"
        "<div align=\"center\">\r\n"
        "<center>\r\n"
        "<table border=\"1\" width=\"352\" height=\"64\" bordercolor=\"#CCCCCC\" cellpadding=\"0\" "
        "cellspacing=\"0\" style=\"border-collapse: collapse\">\r\n"
        "<form method=\"POST\" action=\"xinxi_mailchk.asp?id=" +
        id +
        "\">\r\n"
        "<tr>\r\n"
        "<td width=\"80\" height=\"25\" align=\"center\"><font color=\"#DB0000\">邮件标题：</font></td>\r\n"
        "<td width=\"273\" height=\"25\"><input type=\"text\" name=\"mailbiaoti\" size=\"39\" maxlength=\"50\">"
        "</td>\r\n"
        "</tr>\r\n"
        "<tr>\r\n"
        "<td width=\"80\" height=\"25\" align=\"center\"><font color=\"#DB0000\">你的邮箱：</font></td>\r\n"
        "<td width=\"273\" height=\"25\"><input type=\"text\" name=\"maildizhi\" size=\"15\" maxlength=\"40\" "
        "value=\"" +
        HtmlEncode(useremail) +
        "\">方便收信人用EMAIL联系你！"
        "<input type=\"hidden\" name=\"emailto\" size=\"15\" maxlength=\"40\" value=\"" +
        HtmlEncode(emailto) +
        "\"></td>\r\n"
        "</tr>\r\n"
        "<tr>\r\n"
        "<td width=\"80\" height=\"25\" align=\"center\"><font color=\"#DB0000\">邮件内容：<br>（纯文字）</font></td>\r\n"
        "<td width=\"273\" height=\"25\"><textarea rows=\"16\" name=\"S1\" cols=\"37\"></textarea></td>\r\n"
        "</tr>\r\n"
        "<tr>\r\n"
        "<td width=\"353\" height=\"35\" colspan=\"2\" align=\"center\"><input type=\"submit\" value=\"提交\" "
        "name=\"B1\" style=\"color: #FFFFFF; background-color: #666666; border: 1px solid #000000\"></td>\r\n"
        "</tr>\r\n"
        "</form>\r\n"
        "</table>\r\n"
        "</center>\r\n"
        "</div>\r\n");
  }

  std::string id, useremail, emailto;
};

}  // namespace

TARVENIX_PAGE("xinxi_mail", Class197);

}  // namespace tarvenix
