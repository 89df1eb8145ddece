// The page `admin/xinxi_yz`: approves the waiting notices ticked in the
// notice list (or the one of a row's panel link), each re-dated to now, then
// returns to the list.
#include <cstdint>
#include <string>
#include <vector>

#include "admin/admin_fragments.h"
#include "admin/notices/notice_admin.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

class Class93 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::admin::conn(*this);
    fragment::admin::cookies(*this);
    id = Trim(Request("selectedid"));
    admin_notices::RefuseCrossSiteRequest(*this);
    // Every piece is an id, or nothing is approved. A notice that is gone
    // or approved already is left as it is; when no notice was approved
    // the answer says that nothing was chosen.
    const std::vector<int64_t> ids = admin_notices::DecimalIdList(id);
    sql = "UPDATE xinxi SET yz=1, fbsj=? WHERE id=? AND yz=0";
    int64_t approved = 0;
    for (const int64_t notice : ids) approved += conn.Execute(sql, {Now(), notice});
    Response.Write(admin_notices::BackToListScript(approved > 0 ? "记录已经通过验证！" : "没有选择记录！"));
    Response.End();
  }

 private:
  void closedb() { fragment::admin::closedb(*this); }

  std::string id;
};

}  // namespace

TARVENIX_PAGE("admin/xinxi_yz", Class93);

}  // namespace tarvenix
