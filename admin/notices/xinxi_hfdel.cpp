// The page `admin/xinxi_hfdel`: deletes every reply of one notice, from the
// panel link of the notice list, then goes back one page. The notice's
// reply counter stays as it is.
#include <string>
#include <string_view>

#include "admin/admin_fragments.h"
#include "admin/notices/notice_admin.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

std::string BackScript(std::string_view alert) {
  return "<script language=JavaScript>\ralert('" + std::string(alert) + "');history.back()</script>";
}

class Class89 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::admin::conn(*this);
    fragment::admin::cookies(*this);
    id = Trim(Request("selectedid"));
    if (id.empty()) {
      Response.Write(BackScript("没有选择记录！"));
      Response.End();
    }
    admin_notices::RefuseCrossSiteRequest(*this, BackScript);
    // Only ids reach the statement; the value is compared whole, as the
    // replies hold it.
    admin_notices::DecimalIdList(id);
    sql = "delete from hf where xxid = ?";
    // A notice without replies: nothing was there to delete.
    const bool deleted = conn.Execute(sql, {id}) > 0;
    Response.Write(BackScript(deleted ? "删除信息成功！" : "没有选择记录！"));
    Response.End();
  }

 private:
  void closedb() { fragment::admin::closedb(*this); }

  std::string id;
};

}  // namespace

TARVENIX_PAGE("admin/xinxi_hfdel", Class89);

}  // namespace tarvenix
