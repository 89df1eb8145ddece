// The page `admin/xinxi_mail` ("发送邮件"): the members' mail popup in the
// administration folder. It needs an administrator who is also logged in
// as a member; the member's address is the sender's, the notice's the
// recipient's.
#include <string>
#include <string_view>

#include "admin/admin_fragments.h"
#include "admin/notices/notice_admin.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

// Checks first and writes last: the notice id, the member login and the two address lookups all
// have to succeed before any form markup is sent. A refusal leaves through Stop, so its line
// appears alone and not inside a half-built popup. Both addresses are then placed in the form,
// which posts them on with the notice id.
constexpr std::string_view kHead = R"html(<meta http-equiv="Content-Language" content="zh-cn">
<link href="css.CSS" rel="stylesheet" type="text/css">
<title>发送邮件</title>
<body topmargin="3" leftmargin="0">
<div align="center">
<table border="1" cellpadding="0" cellspacing="0" style="border-collapse: collapse" bordercolor="#CCCCCC" width="352" height="64">
)html";

// Follows the opening form tag, inside the table that kHead leaves open.
constexpr std::string_view kSubject = R"html(  <tr>
    <td width="80" height="25" align="center" nowrap><font color="#DB0000">邮件标题：</font></td>
    <td width="273" height="25"><input type="text" name="mailbiaoti" size="39" maxlength="50"></td>
  </tr>
)html";

// Closes that form and table, so it has to come last.
constexpr std::string_view kTail = R"html(  <tr>
    <td width="80" height="25" align="center" nowrap><font color="#DB0000">邮件内容：<br>（纯文字）</font></td>
    <td width="273" height="25"><textarea rows="16" name="S1" cols="37"></textarea></td>
  </tr>
  <tr>
    <td width="353" height="35" colspan="2" align="center"><input type="submit" value="提交" name="B1" style="color: #FFFFFF; background-color: #666666; border: 1px solid #000000"></td>
  </tr>
  </form>
</table>
</div>
</body>
)html";

class Class90 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::admin::conn(*this);
    fragment::admin::cookies(*this);
    id = Trim(Request("id"));
    // The id is later written into the form's action as it stands, so this test has to come before
    // the markup.
    if (!admin_notices::IsDecimalId(id)) Stop("<li>参数错误！");
    if (!admin_notices::HasMemberLoginOfThisHost(*this)) Stop("<br><li>你还没有登陆！");
    // Read only after the login check above, since the name decides whose address becomes the
    // sender's.
    username = Trim(Request.Cookies("dick", "username"));
    const std::string sender = Email("select email from [user] where username = ?", username);
    const std::string recipient = Email("select email from xinxi where id = ?", admin_notices::DecimalId(id));
    // Both addresses are already copied into strings and nothing below queries the database.
    closedb();

    Response.Write(kHead);
    Response.Write("  <form method=\"POST\" action=\"xinxi_mailchk.asp?id=" + id + "\">\r\n");
    Response.Write(kSubject);
    // The sender's address can be edited, while the recipient's travels in a hidden field. Both
    // are encoded because they sit inside quoted attributes.
    Response.Write(
        "  <tr>\r\n    <td width=\"80\" height=\"25\" align=\"center\" nowrap><font color=\"#DB0000\">你的邮箱：</font></td>\r\n"
        "    <td width=\"273\" height=\"25\"><input type=\"text\" name=\"maildizhi\" size=\"15\" maxlength=\"40\" "
        "value=\"" +
        HtmlEncode(sender) +
        "\">方便收信人用EMAIL联系你！<input type=\"hidden\" name=\"emailto\" size=\"15\" maxlength=\"40\" value=\"" +
        HtmlEncode(recipient) + "\"></td>\r\n  </tr>\r\n");
    Response.Write(kTail);
  }

 private:
  // Does not return, so the callers need no return of their own after a refusal.
  [[noreturn]] void Stop(std::string_view line) {
    Response.Write(line);
    cl();
    Response.End();
  }

  // The address of the one row the statement finds, or the refusal.
  std::string Email(std::string_view statement, const Variant& key) {
    sql = std::string(statement);
    Rs = Recordset();
    Rs.Open(sql, conn, adOpenKeyset, adLockReadOnly, {key});
    if (Rs.Eof()) Stop("<li>参数错误！");
    const std::string email = Rs("email").Text();
    Rs.Close();
    return email;
  }

  void cl() { admin_notices::cl(*this); }
  void closedb() { fragment::admin::closedb(*this); }

  std::string id;
};

}  // namespace

TARVENIX_PAGE("admin/xinxi_mail", Class90);

}  // namespace tarvenix
