// The page `admin/user_editzj`: the popup form with a member's personal
// data, prefilled from the row.
#include <string>

#include "admin/admin_fragments.h"
#include "admin/members/member_admin.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

constexpr std::string_view kCheckScript = R"(<script language="JavaScript">
<!--
function CheckForm() {
  if (document.thisForm.email.value == "") { alert("参数错误!"); document.thisForm.email.focus(); return false; }
  if (document.thisForm.name.value == "") { alert("真实姓名没有填写!"); document.thisForm.name.focus(); return false; }
  if (document.thisForm.idcard.value == "") { alert("身份证号码没有填写!"); document.thisForm.idcard.focus(); return false; }
  if (document.thisForm.dianhua.value == "") { alert("联系电话没有填写!"); document.thisForm.dianhua.focus(); return false; }
  if (document.thisForm.youbian.value == "") { alert("邮政编码没有填写!"); document.thisForm.youbian.focus(); return false; }
  if (document.thisForm.dizhi.value == "") { alert("通信地址没有填写!"); document.thisForm.dizhi.focus(); return false; }
}
//-->
</script>
)";

class Class76 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::admin::conn(*this);
    fragment::admin::cookies(*this);
    id = Trim(Request("id"));
    const std::optional<int64_t> key = admin_members::DecimalValue(id);
    if (!key) NoMember();
    sql = "SELECT id, name, email, idcard, Sex, dianhua, youbian, dizhi FROM [user] WHERE id = ?";
    Rs = Recordset();
    Rs.Open(sql, conn, adOpenForwardOnly, adLockReadOnly, {*key});
    if (Rs.Eof()) NoMember();

    const Variant& sex = Rs("Sex");
    const bool male = !sex.IsNull() && sex.Text() == "1";
    const bool female = !sex.IsNull() && sex.Text() == "0";
    std::string html(kCheckScript);
    html += "<title>修改资料</title>\r\n" + std::string(admin_members::kStyleLink) +
            "<body topmargin=\"0\" leftmargin=\"0\">\r\n"
            "<table width=\"489\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">\r\n<tr>\r\n"
            "<td width=\"17\" background=\"../images/obj_waku3_03.gif\">&nbsp;</td>\r\n"
            "<td bgcolor=\"#EEEEEE\">\r\n"
            "<form name=\"thisForm\" method=\"POST\" action=\"user_editzjchk.asp?id=" +
            id +
            "\" onsubmit=\"return CheckForm();\">\r\n"
            "<table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"3\">\r\n"
            "<tr><td colspan=\"2\" align=\"center\"><b>修改用户资料</b></td></tr>\r\n";
    html += Row("真实姓名：", Text("name", 24, 12));
    html += Row("邮件地址：", Text("email", 24, 50));
    html += Row("身份证：", Text("idcard", 24, 20));
    html += Row("性别：", std::string("<select name=\"Sex\" id=\"ctlSex\"><option value=\"1\"") +
                              (male ? " selected" : "") + ">男</option><option value=\"0\"" +
                              (female ? " selected" : "") + ">女</option></select>");
    html += Row("联系电话：", Text("dianhua", 24, 30));
    html += Row("邮政编码：", Text("youbian", 12, 6));
    html += Row("通信地址：", Text("dizhi", 37, 50));
    html +=
        "<tr><td>&nbsp;</td><td><input type=\"image\" name=\"I4\" src=\"../images/Login_but.gif\" "
        "alt=\"提交\"></td></tr>\r\n"
        "<tr><td colspan=\"2\">说明：帐号不能包含下面的字符：&quot;'%#&amp;&lt;&gt;、中文以及空格等！</td></tr>\r\n"
        "</table>\r\n</form>\r\n</td>\r\n"
        "<td width=\"18\" background=\"../images/obj_waku3_04.gif\">&nbsp;</td>\r\n</tr>\r\n</table>\r\n</body>\r\n";
    Response.Write(html);
    Rs.Close();
    Rs = Recordset();
    closedb();
  }

  void closedb() { fragment::admin::closedb(*this); }

 private:
  [[noreturn]] void NoMember() {
    Response.Write(admin_members::kBadParameter);
    Response.End();
  }

  std::string Text(std::string_view field, int size, int maxlength) const {
    return "<input type=\"text\" name=\"" + std::string(field) + "\" size=\"" + std::to_string(size) +
           "\" maxlength=\"" + std::to_string(maxlength) + "\" value=\"" + HtmlEncode(Rs(field).Text()) + "\">";
  }
  static std::string Row(std::string_view label, const std::string& field) {
    return "<tr><td width=\"30%\" align=\"right\">" + std::string(label) + "</td><td>" + field + "</td></tr>\r\n";
  }

  std::string id;
};

}  // namespace

TARVENIX_PAGE("admin/user_editzj", Class76);

}  // namespace tarvenix
