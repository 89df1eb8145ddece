// The page `ads/del`: deletes one advertisement by its row id and returns
// to the list. Its script file, if one was generated, stays.
#include <string>

#include "ads/ad_row_id.h"
#include "ads/ads_fragments.h"
#include "includes/request_origin.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

class Class100 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::ads::cookies(*this);
    fragment::ads::conn(*this);
    if (Request.QueryString("id").empty()) {
      Response.Write("参数错误");
      return;
    }
    id = Request.QueryString("id");
    if (IsCrossSiteAdminRequest(Request)) {
      Response.Write(kForeignAdminRequestRefused);
      return;
    }
    if (conn.Execute("DELETE FROM ad WHERE id = ?", {AdRowId(id)}) == 0)
      throw ScriptError("no advertisement has the id " + id);
    conn.Close();
    conn = Connection();
    Response.Redirect("list.asp");
  }

  std::string id;
};

}  // namespace

TARVENIX_PAGE("ads/del", Class100);

}  // namespace tarvenix
