// The page `sd_mail`: the popup form that mails a shop's owner, named by the
// member number `id`, without showing the owner's address. Prefills the
// visitor's own stored address. Only reads.
#include <string>

#include "includes/fragments.h"
#include "pages/shop/popup_pages.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

// AspClassInit gathers `id` and `useremail` first and WriteForm reads only these two, so the form
// needs no open record set.
class Class161 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::conn(*this);
    id = Trim(Request("id"));
    // Comes before the login check, so a malformed number gets the parameter message even from a
    // visitor who is not logged in. RefuseParameter does not return, and the queries below see
    // only a number of 18 digits at most.
    if (!shop::IsMemberNumber(id)) shop::RefuseParameter(*this);
    shop::PopupLoginCheck(*this);

    username = Trim(Request.Cookies("dick", "username"));
    Rs = Recordset();
    sql = "select email from [user] where username = ?";
    Rs.Open(sql, conn, adOpenForwardOnly, adLockReadOnly, {username});
    // The login check hands nothing back, so the name is looked up here by itself, and a name
    // without a row is refused.
    if (Rs.Eof()) shop::RefuseParameter(*this);
    // Copied into a string before Close, as the form is written after the record set is gone.
    useremail = Rs("email").Text();
    Rs.Close();

    Rs = Recordset();
    // Asks only whether the owner exists. The address is not selected, so it cannot reach the
    // form; sd_mailchk looks it up by `id` when it sends.
    sql = "select id from [user] where id = ?";
    Rs.Open(sql, conn, adOpenForwardOnly, adLockReadOnly, {id});
    if (Rs.Eof()) shop::RefuseParameter(*this);
    Rs.Close();
    Rs = Recordset();
    // Both look-ups are finished by now, and what follows only writes HTML.
    closedb();

    WriteForm();
  }

  void closedb() { fragment::closedb(*this); }
  void cl() { shop::cl(*this); }

  std::string id;
  std::string useremail;

 private:
  // The owner's number travels in the action's query string, while the visitor's fields are
  // posted. HtmlEncode keeps a quote in the stored address from ending the value attribute early.
  // The field names are the ones sd_mailchk reads; it asks for "s1", which matches S1 because
  // request keys ignore case.
  void WriteForm() {
    Response.Write(
        "<meta http-equiv=\"Content-Language\" content=\"zh-cn\">\r\n"
        "<link href=\"CSS.CSS\" rel=\"stylesheet\" type=\"text/css\">\r\n"
        "<title>发送邮件</title>\r\n"
        "<body topmargin=\"3\" leftmargin=\"0\">\r\n"
        "<div align=\"center\">\r\n"
        "<table border=\"1\" width=\"352\" height=\"64\" style=\"border-collapse: collapse\" bordercolor=\"#CCCCCC\" "
        "cellpadding=\"0\" cellspacing=\"0\">\r\n"
        "<form method=\"POST\" action=\"sd_mailchk.asp?id=" +
        HtmlEncode(id) +
        "\">\r\n"
        "<tr>\r\n"
        "<td width=\"80\" height=\"25\" align=\"center\" nowrap><font color=\"#DB0000\">邮件标题：</font></td>\r\n"
        "<td width=\"273\" height=\"25\"><input type=\"text\" name=\"mailbiaoti\" size=\"39\" maxlength=\"50\"></td>\r\n"
        "</tr>\r\n"
        "<tr>\r\n"
        "<td width=\"80\" height=\"25\" align=\"center\" nowrap><font color=\"#DB0000\">你的邮箱：</font></td>\r\n"
        "<td width=\"273\" height=\"25\"><input type=\"text\" name=\"maildizhi\" size=\"15\" maxlength=\"40\" value=\"" +
        HtmlEncode(useremail) +
        "\">方便收信人用EMAIL联系你！</td>\r\n"
        "</tr>\r\n"
        "<tr>\r\n"
        "<td width=\"80\" align=\"center\" nowrap><font color=\"#DB0000\">邮件内容：<br>（纯文字）</font></td>\r\n"
        "<td width=\"273\"><textarea rows=\"16\" name=\"S1\" cols=\"37\"></textarea></td>\r\n"
        "</tr>\r\n"
        "<tr>\r\n"
        "<td colspan=\"2\" width=\"353\" height=\"35\" align=\"center\"><input type=\"submit\" value=\"提交\" "
        "name=\"B1\" style=\"color: #FFFFFF; border: 1px solid #000000; background-color: #666666\"></td>\r\n"
        "</tr>\r\n"
        "</form>\r\n"
        "</table>\r\n"
        "</div>\r\n");
  }
};

}  // namespace

TARVENIX_PAGE("sd_mail", Class161);

}  // namespace tarvenix
