// The page `admin/admin_addchk`: adds the administrator account of the form
// of `admin/admin_add`, with its password hashed. An account needs a name
// and a password.
#include <string>

#include "admin/admin_fragments.h"
#include "includes/md5.h"
#include "includes/request_origin.h"
#include "runtime/page.h"
#include "runtime/registry.h"
#include "schema/admin_password.h"

namespace tarvenix {
namespace {

constexpr std::string_view kStyle =
    "<style type=\"text/css\">\r\n"
    "body {background-color: #dadae9; color: #DB0000;}\r\n"
    "td {color: #DB0000;}\r\n"
    "</style>\r\n";
constexpr std::string_view kExists =
    "<script language=JavaScript>alert('对不起，该帐号已经存在！');window.location='admin_add.asp';</script>";
constexpr std::string_view kEmpty =
    "<script language=JavaScript>alert('帐号或密码为空！');window.location='admin_add.asp';</script>";
constexpr std::string_view kAdded =
    "<script language=JavaScript>alert('恭喜你，添加帐号成功！');window.location='admin_add.asp';</script>"
    "<meta http-equiv=\"refresh\" content=\"1;URL=admin_add.asp\">";

class Class9 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::admin::conn(*this);
    fragment::admin::cookies(*this);
    Response.Write(kStyle);
    if (IsCrossSiteAdminRequest(Request)) {
      Response.Write("<script language=JavaScript>alert('" + std::string(kForeignAdminRequestRefused) +
                     "');window.location='admin_add.asp';</script>");
      Response.End();
    }

    username = schema::NormaliseAdminPassword(Request("username"));
    const std::string typed_password = Request("password");
    // Blanks alone are no name or password: the login refuses them too.
    if (Trim(username).empty() || Trim(typed_password).empty()) {
      Response.Write(kEmpty);
      Response.End();
    }
    password = schema::HashAdminPassword(typed_password);

    if (Exists()) Refuse();
    try {
      conn.Execute("INSERT INTO admin (username, password) VALUES (?, ?)", {username, password});
    } catch (const std::exception&) {
      // The unique index decides between two additions of one name.
      if (Exists()) Refuse();
      throw;
    }
    closedb();
    Response.Write(kAdded);
  }

  void closedb() { fragment::admin::closedb(*this); }
  std::string MD5(const Variant& sMessage) { return fragment::MD5(*this, sMessage); }

 private:
  bool Exists() {
    return conn.Scalar("SELECT COUNT(*) FROM admin WHERE username = ?", {username}).Integer() > 0;
  }

  [[noreturn]] void Refuse() {
    Response.Write(kExists);
    Response.End();
  }

  std::string password;
};

}  // namespace

TARVENIX_PAGE("admin/admin_addchk", Class9);

}  // namespace tarvenix
