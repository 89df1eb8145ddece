// The page `admin/xinximail` ("发送邮件"): the popup in which an administrator
// writes a plain-text mail to a notice's contact address; it posts to
// xinximailchk.
#include <string>
#include <string_view>

#include "admin/admin_fragments.h"
#include "admin/notices/notice_admin.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

constexpr std::string_view kHead = R"html(<meta http-equiv="Content-Language" content="zh-cn">
<link href="../css.CSS" rel="stylesheet" type="text/css">
<title>发送邮件</title>
<body topmargin="3" leftmargin="0">
<div align="center">
<table border="1" cellpadding="0" cellspacing="0" style="border-collapse: collapse" bordercolor="#CCCCCC" width="352" height="64">
)html";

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

class Class83 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::admin::conn(*this);
    fragment::admin::cookies(*this);
    id = Trim(Request("id"));
    if (!admin_notices::IsDecimalId(id)) Refuse();
    sql = "select email from xinxi where id = ?";
    Rs = Recordset();
    Rs.Open(sql, conn, adOpenKeyset, adLockReadOnly, {admin_notices::DecimalId(id)});
    if (Rs.Eof()) Refuse();
    const std::string email = Rs("email").Text();

    Response.Write(kHead);
    Response.Write("  <form method=\"POST\" action=\"xinximailchk.asp?id=" + id + "\">\r\n");
    Response.Write(
        "  <tr>\r\n    <td width=\"80\" height=\"25\" align=\"center\" nowrap><font color=\"#DB0000\">邮件标题：</font></td>\r\n"
        "    <td width=\"273\" height=\"25\"><input type=\"text\" name=\"mailbiaoti\" size=\"39\" maxlength=\"50\"></td>\r\n"
        "  </tr>\r\n");
    Response.Write(
        "  <tr>\r\n    <td width=\"80\" height=\"25\" align=\"center\" nowrap><font color=\"#DB0000\">用户地址：</font></td>\r\n"
        "    <td width=\"273\" height=\"25\"><input type=\"text\" name=\"maildizhi\" size=\"39\" maxlength=\"40\" value=\"" +
        HtmlEncode(email) + "\"></td>\r\n  </tr>\r\n");
    Response.Write(kTail);
    Rs.Close();
    closedb();
  }

 private:
  [[noreturn]] void Refuse() {
    Response.Write("<li>参数错误！");
    Response.End();
  }
  void closedb() { fragment::admin::closedb(*this); }

  std::string id;
};

}  // namespace

TARVENIX_PAGE("admin/xinximail", Class83);

}  // namespace tarvenix
