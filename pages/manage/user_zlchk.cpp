// The page `user_zlchk`: deletes the member's selected notice rows alone
// (pictures, favourites and replies stay), then the browser steps back. No
// page of the site links to it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "includes/fragments.h"
#include "includes/request_origin.h"
#include "includes/selected_ids.h"
#include "runtime/page.h"
#include "runtime/refused_write.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

constexpr std::string_view kNothingSelected =
    "<script language=JavaScript>\ralert('没有选择记录！');history.back()</script>";
constexpr std::string_view kDeleted = "<script language=JavaScript>\ralert('删除信息成功！');history.back()</script>";
const std::string kTooMany = "<script language=JavaScript>\ralert('一次最多删除" +
                             std::to_string(kMostSelectedIds) + "条信息！');history.back()</script>";
constexpr std::string_view kMalformed =
    "<script language=JavaScript>\ralert('选择的记录有误，信息没有删除！');history.back()</script>";
constexpr std::string_view kNotDeleted =
    "<script language=JavaScript>\ralert('系统忙，信息没有删除，请稍后再试！');history.back()</script>";

class Class192 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::conn(*this);
    fragment::usercookies(*this);
    // A form or link of another site acting in the member's name.
    if (IsCrossSiteRequest(Request)) Response.Redirect("login.asp");
    username = Request.Cookies("dick", "username");
    id = Trim(Request("selectedid"));
    if (id.empty()) {
      Response.Write(kNothingSelected);
      Response.End();
    }
    if (SelectsTooMany(id)) {
      Response.Write(kTooMany);
      Response.End();
    }
    // A piece that is no id refuses the whole selection before anything is
    // deleted; an id of no notice of the member is passed over.
    const std::optional<std::vector<int64_t>> ids = ReadSelectedIds(id);
    if (!ids) {
      Response.Write(kMalformed);
      Response.End();
    }
    Params values = {username};
    for (const int64_t notice : *ids) values.emplace_back(notice);
    // One statement: all the rows go, or none; the member is told when the
    // disk refused.
    sql = "delete from xinxi where username = ? and id in (" + ParameterMarks(ids->size()) + ")";
    WriteOrSayNotStored(
        *this, [&] { conn.Execute(sql, values); }, [&] { Response.Write(kNotDeleted); });
    Response.Write(kDeleted);
    Response.End();
  }

 private:
  void closedb() { fragment::closedb(*this); }

  std::string id;
};

}  // namespace

TARVENIX_PAGE("user_zlchk", Class192);

}  // namespace tarvenix
