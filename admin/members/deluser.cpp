// The page `admin/deluser`: deletes one member row by its id and nothing
// else; what the member posted stays.
#include <string>

#include "admin/admin_fragments.h"
#include "admin/members/member_admin.h"
#include "includes/request_origin.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

class Class26 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::admin::conn(*this);
    fragment::admin::cookies(*this);
    Response.Write("<meta http-equiv=\"Content-Language\" content=\"zh-cn\">\r\n");
    id = Request("id");
    // The id is not trimmed here, so " 12" fails the digit test just as an empty text does, and
    // the throw comes before any statement.
    const std::optional<int64_t> key = admin_members::DecimalValue(id);
    if (!key) throw ScriptError("类型不匹配");
    // The refusal does not end the page: both branches run on to closedb and the link back to the
    // list. The DELETE therefore has to stay inside the else branch.
    if (IsCrossSiteAdminRequest(Request)) {
      Response.Write("<font size=\"2\">" + std::string(kForeignAdminRequestRefused) + "</font><br>\r\n");
    } else {
      conn.Execute("DELETE FROM [user] WHERE id = ?", {*key});
      Response.Write("<font size=\"2\">用户删除成功!</font><br>\r\n");
    }
    // Comes after the last statement; what follows is fixed text that needs no connection.
    closedb();
    Response.Write("<p align=\"center\"><a href=\"userlist.asp\">返回</a></p>\r\n");
  }

  void closedb() { fragment::admin::closedb(*this); }

 private:
  std::string id;
};

}  // namespace

TARVENIX_PAGE("admin/deluser", Class26);

}  // namespace tarvenix
