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
    admin_notices::RefuseCrossSiteRequest(*this, admin_notices::BackToListScript);
    // Every piece is an id, or nothing is approved. A notice approved
    // already keeps its date and is approved as asked; an id of a notice
    // gone (a stale list) is passed over, and a selection naming no notice
    // that exists chose nothing.
    const std::vector<int64_t> ids = admin_notices::DecimalIdList(id);
    sql = "UPDATE xinxi SET yz=1, fbsj=? WHERE id=? AND yz=0";
    bool named_a_notice = false;
    for (const int64_t notice : ids) {
      if (conn.Execute(sql, {Now(), notice}) > 0 || !conn.Scalar("SELECT 1 FROM xinxi WHERE id=?", {notice}).IsEmpty())
        named_a_notice = true;
    }
    Response.Write(admin_notices::BackToListScript(named_a_notice ? "记录已经通过验证！" : "没有选择记录！"));
    Response.End();
  }

 private:
  void closedb() { fragment::admin::closedb(*this); }

  std::string id;
};

}  // namespace

TARVENIX_PAGE("admin/xinxi_yz", Class93);

}  // namespace tarvenix
