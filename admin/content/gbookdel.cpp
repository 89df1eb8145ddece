// The page `admin/gbookdel`: the popup that deletes one guestbook entry
// and closes itself.
#include <string>

#include "admin/admin_fragments.h"
#include "admin/content/content_common.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

class Class47 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::admin::conn(*this);
    fragment::admin::cookies(*this);
    id = Trim(Request("id"));
    if (!admin_content::IsRowId(id)) {
      Response.Write("<li>参数错误！");
      Response.End();
    }
    if (admin_content::FromAnotherSite(*this)) {
      Response.Write(fragment::admin::ForeignRequestLine());
      cl();
      Response.End();
    }
    sql = "delete from gbook where id = ?";
    conn.Execute(sql, {admin_content::RowId(id)});
    Response.Write("<li>删除成功！");
    cl();
  }

  void closedb() { fragment::admin::closedb(*this); }

 private:
  // The confirmation keeps the list's background and closes after 2 s.
  void cl() {
    Procedure("cl", [&] {
      Response.Write(
          "<style type=\"text/css\">\r\n<!--\r\nbody {\r\n\tbackground-color: #dadae9;\r\n}\r\n-->\r\n"
          "</style><body onLoad=\"setTimeout(window.close, 2000)\">");
    });
  }

  std::string id;
};

}  // namespace

TARVENIX_PAGE("admin/gbookdel", Class47);

}  // namespace tarvenix
