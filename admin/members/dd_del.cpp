// The page `admin/dd_del`: deletes the confirmations named in `selectedid`
// and goes back to the full list.
#include <string>

#include "admin/admin_fragments.h"
#include "admin/members/order_selection.h"
#include "includes/request_origin.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

constexpr std::string_view kNothingChosen =
    "<script language=JavaScript>\ralert('没有选择记录！');window.location='admin_dd.asp';</script>";
constexpr std::string_view kDeleted =
    "<script language=JavaScript>\ralert('删除信息成功！');window.location='admin_dd.asp';</script>";

class Class21 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::admin::conn(*this);
    fragment::admin::cookies(*this);
    // This test stands ahead of the reading of the list, so a refused request ends here and
    // reaches no DELETE.
    if (IsCrossSiteAdminRequest(Request)) {
      Response.Write("<script language=JavaScript>\ralert('" + std::string(kForeignAdminRequestRefused) +
                     "');window.location='admin_dd.asp';</script>");
      Response.End();
    }
    id = Trim(Request("selectedid"));
    // A selection of blanks only is empty after Trim and stops here, since End does not return; no
    // transaction is opened for it.
    if (id.empty()) {
      Response.Write(kNothingChosen);
      Response.End();
    }
    const std::vector<int64_t> ids = admin_members::SelectedOrderIds(id);
    int64_t deleted = 0;
    {
      // Commit comes after the last id, so a statement that throws midway leaves the whole batch
      // uncommitted. The block closes the transaction before the answer is written.
      Connection::Transaction deletion(conn);
      // The sum counts rows, not ids: for "4,4,9" with 9 already gone the statements give 1, 0 and
      // 0, and a total of 1 still reports success.
      for (const int64_t piece : ids) deleted += conn.Execute("DELETE FROM dingdan WHERE id = ?", {piece});
      deletion.Commit();
    }
    // Confirmations all gone already (a stale list): nothing was chosen.
    Response.Write(deleted > 0 ? kDeleted : kNothingChosen);
    Response.End();
  }

  void closedb() { fragment::admin::closedb(*this); }

 private:
  std::string id;
};

}  // namespace

TARVENIX_PAGE("admin/dd_del", Class21);

}  // namespace tarvenix
