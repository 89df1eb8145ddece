// The page `admin/user_editpass`: the popup form that asks for a member's
// new password.
#include <string>

#include "admin/admin_fragments.h"
#include "admin/members/member_admin.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

// Works without a database connection, so it does not check that the member exists. The form
// appears for an id without a row too, and the save page then answers with the parameter error.
class Class74 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::admin::cookies(*this);
    id = Trim(Request("id"));
    // Only the text of the id is needed, so it is tested and not converted. Having passed, it is
    // digits only and can go into the action address unescaped.
    if (!admin_members::IsDecimalDigits(id)) {
      Response.Write(admin_members::kBadParameter);
      Response.End();
    }
    // The method must stay POST and the field must stay named password, because the save page
    // reads it from the posted form alone.
    Response.Write(
        "<meta http-equiv=\"Content-Language\" content=\"zh-cn\">\r\n" + std::string(admin_members::kStyleLink) +
        "<title>修改密码</title>\r\n<body topmargin=\"0\" leftmargin=\"0\">\r\n<p></p>\r\n<div align=\"center\">\r\n"
        "<table width=\"180\" height=\"35\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">\r\n"
        "<form method=\"POST\" action=\"user_editpasschk.asp?id=" +
        id +
        "\">\r\n"
        "<tr height=\"23\"><td width=\"60\" align=\"center\">新密码：</td><td width=\"121\">"
        "<input type=\"text\" name=\"password\" size=\"18\"></td></tr>\r\n"
        "<tr height=\"12\"><td></td><td align=\"center\"><input type=\"submit\" value=\"提交\" name=\"B1\" "
        "style=\"color: #FFFFFF; background-color: #666666; border: 1px solid #000000\"></td></tr>\r\n"
        "</form>\r\n</table>\r\n</div>\r\n</body>\r\n");
  }

 private:
  std::string id;
};

}  // namespace

TARVENIX_PAGE("admin/user_editpass", Class74);

}  // namespace tarvenix
