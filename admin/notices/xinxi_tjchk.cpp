// The page `admin/xinxi_tjchk`: stores the recommendation chosen in the
// popup xinxi_tj in the notice's `tj`, then the popup closes itself.
#include <cstdint>
#include <string>

#include "admin/admin_fragments.h"
#include "admin/notices/notice_admin.h"
#include "includes/request_origin.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

class Class92 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::admin::conn(*this);
    fragment::admin::cookies(*this);
    Response.Write("<link href=\"../css.CSS\" rel=\"stylesheet\" type=\"text/css\">");
    id = Trim(Request("id"));
    tj = Trim(Request("tj"));
    if (IsCrossSiteAdminRequest(Request)) {
      Response.Write(fragment::admin::ForeignRequestLine());
      cl();
      Response.End();
    }
    // An id that is no whole number fails here; a value `tj` cannot hold
    // fails the statement. Either way nothing is stored.
    const int64_t notice = admin_notices::DecimalId(id);
    sql = "update xinxi set tj = ? where id = ?";
    if (conn.Execute(sql, {tj, notice}) == 0) Refuse();
    closedb();
    Response.Write("<li>推荐成功！");
    cl();
  }

 private:
  [[noreturn]] void Refuse() {
    Response.Write("<li>参数错误！");
    cl();
    Response.End();
  }
  void cl() { admin_notices::cl(*this); }
  void closedb() { fragment::admin::closedb(*this); }

  std::string id, tj;
};

}  // namespace

TARVENIX_PAGE("admin/xinxi_tjchk", Class92);

}  // namespace tarvenix
