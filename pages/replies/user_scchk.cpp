// The page `user_scchk`: removes the favourites the member ticked in the
// list user_sc, then sends the browser back to the list with an alert.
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
constexpr std::string_view kNotRemoved =
    "<script language=JavaScript>\ralert('系统忙，收藏没有删除，请稍后再试！');history.back()</script>";
const std::string kTooMany = "<script language=JavaScript>\ralert('一次最多删除" +
                             std::to_string(kMostSelectedIds) + "条收藏！');history.back()</script>";
constexpr std::string_view kMalformed =
    "<script language=JavaScript>\ralert('选择的记录有误，收藏没有删除！');history.back()</script>";
constexpr std::string_view kDeleted =
    "<script language=JavaScript>\ralert('删除收藏成功！');window.location='user_sc.asp'</script>";

class Class190 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::conn(*this);
    fragment::usercookies(*this);
    if (IsCrossSiteRequest(Request)) throw ScriptError("a removal of favourites sent from another site");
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

    // Every piece is checked first: one that is no id (an empty one
    // between two commas, a fraction) removes nothing at all.
    const std::optional<std::vector<int64_t>> ids = ReadSelectedIds(id);
    if (!ids) {
      Response.Write(kMalformed);
      Response.End();
    }
    // One statement for the whole list: all go, or none. Rows of other
    // members are passed over.
    Params values = {username};
    for (const int64_t row : *ids) values.emplace_back(row);
    sql = "delete from shoucang where username = ? and id in (" + ParameterMarks(ids->size()) + ")";
    WriteOrSayNotStored(
        *this, [&] { conn.Execute(sql, values); }, [&] { Response.Write(kNotRemoved); });
    Response.Write(kDeleted);
    Response.End();
  }

  void closedb() { fragment::closedb(*this); }

 private:
  std::string id;
};

}  // namespace

TARVENIX_PAGE("user_scchk", Class190);

}  // namespace tarvenix
