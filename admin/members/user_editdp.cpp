// The page `admin/user_editdp`: the popup form with a member's shop name,
// shop introduction and VIP flag.
#include <string>

#include "admin/admin_fragments.h"
#include "admin/members/member_admin.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

// Reads one row, builds the whole form as a single string and writes it in one go, so a request
// that fails a check gets the error line without half a form before it.
class Class68 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::admin::conn(*this);
    fragment::admin::cookies(*this);
    id = Trim(Request("id"));
    const std::optional<int64_t> key = admin_members::DecimalValue(id);
    // NoMember does not return, so key holds a value from here on. The test also lets id go into
    // the form's action address as it stands, because it can hold nothing but digits.
    if (!key) NoMember();
    sql = "SELECT sdname, sdjj, vip FROM [user] WHERE id = ?";
    Rs = Recordset();
    Rs.Open(sql, conn, adOpenForwardOnly, adLockReadOnly, {*key});
    // A well-formed id without a row gets the same answer as a malformed one. Past this line the
    // field reads below have a row to read.
    if (Rs.Eof()) NoMember();

    // The list shows what is stored, so a save that touches nothing else
    // keeps the flag.
    const bool is_vip = Rs("vip").Text() == "1";
    // Any stored text other than exactly "1" gives "0" here and preselects the second option.
    vip = is_vip ? "1" : "0";
    // Built while the recordset is open, because the fields are read in the middle of the
    // expression. HtmlEncode keeps a quote in the shop name from ending the value attribute and a
    // tag in the introduction from closing the textarea.
    std::string html =
        "<meta http-equiv=\"Content-Language\" content=\"zh-cn\">\r\n<title>修改资料</title>\r\n" +
        std::string(admin_members::kStyleLink) +
        "<body topmargin=\"0\" leftmargin=\"0\">\r\n"
        "<table width=\"489\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">\r\n<tr>\r\n"
        "<td width=\"17\" background=\"../images/obj_waku3_03.gif\">&nbsp;</td>\r\n<td>\r\n"
        "<form name=\"thisForm\" method=\"POST\" action=\"user_editdpchk.asp?id=" +
        id +
        "\">\r\n"
        "<table width=\"454\" border=\"0\" cellspacing=\"0\" cellpadding=\"3\" bgcolor=\"#EEEEEE\" style=\"font-size: "
        "12px\">\r\n"
        "<tr><td colspan=\"2\" align=\"center\"><b>修改用户资料</b></td></tr>\r\n"
        "<tr><td align=\"right\" width=\"80\" nowrap>店铺名称：</td><td><input type=\"text\" name=\"sdname\" "
        "id=\"sdname\" size=\"24\" "
        "maxlength=\"12\" value=\"" +
        HtmlEncode(Rs("sdname").Text()) +
        "\"></td></tr>\r\n"
        "<tr><td align=\"right\" width=\"80\" nowrap>店铺简介：</td><td><textarea name=\"sdjj\" id=\"sdjj\" "
        "cols=\"50\" rows=\"12\" style=\"width: 350px\">" +
        HtmlEncode(Rs("sdjj").Text()) +
        "</textarea></td></tr>\r\n"
        "<tr><td align=\"right\" nowrap>贵宾会员：</td><td><select name=\"vip\" id=\"ctlvip\">"
        "<option value=\"1\"" +
        (is_vip ? " selected" : "") +
        ">贵宾会员</option>"
        "<option value=\"0\"" +
        (is_vip ? "" : " selected") + ">普通会员</option></select> 当前状态：" +
        (is_vip ? "<font color=\"#db0000\"><b>贵宾会员</b></font>" : "<font color=\"#0061F3\"><b>普通会员</b></font>") +
        "</td></tr>\r\n"
        "<tr><td>&nbsp;</td><td align=\"center\"><input type=\"image\" name=\"I4\" src=\"../images/Login_but.gif\" "
        "alt=\"提交\">"
        "</td></tr>\r\n<tr><td colspan=\"2\">&nbsp;</td></tr>\r\n</table>\r\n</form>\r\n</td>\r\n"
        "<td width=\"18\" background=\"../images/obj_waku3_04.gif\">&nbsp;</td>\r\n</tr>\r\n</table>\r\n</body>\r\n";
    Response.Write(html);
    // The recordset is closed and replaced before closedb, so no open cursor is left when the
    // connection is given up.
    Rs.Close();
    Rs = Recordset();
    closedb();
  }

  void closedb() { fragment::admin::closedb(*this); }

 private:
  // The attribute holds because Response.End does not come back; the callers rely on it and have
  // no else branch.
  [[noreturn]] void NoMember() {
    Response.Write(admin_members::kBadParameter);
    Response.End();
  }

  std::string id, vip;
};

}  // namespace

TARVENIX_PAGE("admin/user_editdp", Class68);

}  // namespace tarvenix
