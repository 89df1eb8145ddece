// The page `admin/dd_yz`: marks the waiting confirmations named in
// `selectedid` as processed, dated now. Credits nothing.
#include <string>

#include "admin/admin_fragments.h"
#include "admin/members/order_selection.h"
#include "includes/request_origin.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

class Class22 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::admin::conn(*this);
    fragment::admin::cookies(*this);
    if (IsCrossSiteAdminRequest(Request)) {
      Response.Write("<script language=JavaScript>\ralert('" + std::string(kForeignAdminRequestRefused) +
                     "');history.back();</script>");
      Response.End();
    }
    id = Trim(Request("selectedid"));
    const std::vector<int64_t> ids = admin_members::SelectedOrderIds(id);
    int64_t approved = 0;
    {
      // A confirmation processed or deleted meanwhile is passed over.
      Connection::Transaction approval(conn);
      const Variant now = Now();
      for (const int64_t piece : ids) {
        approved += conn.Execute("UPDATE dingdan SET admincl = 1, data = ? WHERE id = ? AND admincl = 0", {now, piece});
      }
      approval.Commit();
    }
    // Success only when a confirmation changed; else nothing was chosen.
    const std::string_view alert = approved > 0 ? "记录已经通过验证！" : "没有选择记录！";
    Response.Write("<script language=JavaScript>\ralert('" + std::string(alert) + "');history.back();</script>");
  }

  void closedb() { fragment::admin::closedb(*this); }

 private:
  std::string id;
};

}  // namespace

TARVENIX_PAGE("admin/dd_yz", Class22);

}  // namespace tarvenix
