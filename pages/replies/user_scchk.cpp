// The page `user_scchk`: removes the favourites the member ticked in the
// list user_sc, then sends the browser back to the list with an alert.
#include <string>
#include <string_view>
#include <vector>

#include "includes/fragments.h"
#include "includes/request_origin.h"
#include "includes/decimal_id.h"
#include "runtime/page.h"
#include "runtime/refused_write.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

constexpr std::string_view kNothingSelected =
    "<script language=JavaScript>\ralert('没有选择记录！');history.back()</script>";
constexpr std::string_view kNotRemoved =
    "<script language=JavaScript>\ralert('系统忙，收藏没有删除，请稍后再试！');history.back()</script>";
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

    // Every piece is checked first: one that is no id (an empty one
    // between two commas, a fraction) removes nothing at all.
    str2 = Split(id, ",");
    for (i = 0; i < str2.size(); ++i) {
      str2[i] = Trim(str2[i]);
      if (!IsCanonicalId(str2[i])) throw ScriptError("类型不匹配");
    }
    WriteOrSayNotStored(
        *this,
        [&] {
          Connection::Transaction removal(conn);
          sql = "delete from shoucang where username = ? and id = ?";
          for (i = 0; i < str2.size(); ++i) conn.Execute(sql, {username, Variant(std::stoll(str2[i]))});
          removal.Commit();
        },
        [&] { Response.Write(kNotRemoved); });
    Response.Write(kDeleted);
    Response.End();
  }

  void closedb() { fragment::closedb(*this); }

 private:
  std::string id;
  std::size_t i = 0;
  std::vector<std::string> str2;
};

}  // namespace

TARVENIX_PAGE("user_scchk", Class190);

}  // namespace tarvenix
