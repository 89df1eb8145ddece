// The popup `admin/wz_add`: adds one site to the web directory, approved at
// once, unless a site of that title (letter case ignored) is stored already.
#include <string>
#include <string_view>

#include "admin/admin_fragments.h"
#include "admin/directory/directory_fragments.h"
#include "includes/request_origin.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

class Class79 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::admin::conn1(*this);
    fragment::admin::cookies(*this);
    Response.Write("<br>");
    title = Request("title");
    url = Request("url");
    leibie = Request("leibie");
    memo = Request("memo");
    if (title.empty() || url.empty() || leibie.empty()) {
      Red("表单不完整!");
      return;
    }
    const int64_t classid = DirectoryId(leibie);
    if (IsCrossSiteAdminRequest(Request)) {
      Red(kForeignAdminRequestRefused);
      return;
    }

    bool added = false;
    {
      Connection::Transaction t(conn);
      if (conn.Scalar("select count(*) from detail where title = ?", {title}).Integer() == 0) {
        conn.Execute("insert into detail (title, url, memo, classid, verity) values (?, ?, ?, ?, 1)",
                     {title, url, memo.empty() ? std::string(" ") : memo, classid});
        added = true;
      }
      t.Commit();
    }
    Red(added ? "新网站添加成功!" : "相同名称的网站已经存在!");
    Response.Write("<a href=\"#\" onclick=\"window.close(); return false;\">关闭本窗口</a>");
  }

 private:
  void Red(std::string_view message) {
    Response.Write("<font color=\"#DB0000\">");
    Response.Write(message);
    Response.Write("</font><br>");
  }

  std::string title, url, leibie, memo;
};

}  // namespace

TARVENIX_PAGE("admin/wz_add", Class79);

}  // namespace tarvenix
