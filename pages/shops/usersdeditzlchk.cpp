// The page `usersdeditzlchk`: stores the shop name and introduction posted
// by usersdeditzl in the member's own row, named by the signed login state,
// and goes back to the form with an alert.
#include <string>
#include <string_view>

#include "includes/errdick.h"
#include "includes/fragments.h"
#include "includes/request_origin.h"
#include "platform/db/messages.h"
#include "runtime/page.h"
#include "runtime/refused_write.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

constexpr std::string_view kSavedScript =
    "<script language=JavaScript>\ralert('修改成功！');window.location='usersdeditzl.asp'</script>";

class Class184 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::conn(*this);
    fragment::usercookies(*this);
    // A form of another site posting in the member's name.
    if (IsCrossSiteRequest(Request)) Response.Redirect("login.asp");

    username = Request.Cookies("dick", "username");
    sdname = Trim(Request("sdname"));
    sdjj = Trim(Request("sdjj"));
    if (sdname.empty() || sdjj.empty()) {
      errdick(errdick_message::kIncomplete);
      Response.End();
    }

    sql = "UPDATE [user] SET sdname = ?, sdjj = ? WHERE username = ?";
    // An account deleted while its login state lives on.
    int64_t changed = 0;
    WriteOrSayNotStored(
        *this, [&] { changed = conn.Execute(sql, {sdname, sdjj, username}); },
        [&] { fragment::errdickText(*this, "<li>系统忙，商铺资料没有修改，请稍后再试！"); });
    if (changed == 0) throw ScriptError(db::kNoCurrentRow);
    closedb();
    Response.Write(kSavedScript);
    Response.End();
  }

  void closedb() { fragment::closedb(*this); }
  void errdick(int64_t id) { fragment::errdick(*this, id); }

  std::string sdname, sdjj;
};

}  // namespace

TARVENIX_PAGE("usersdeditzlchk", Class184);

}  // namespace tarvenix
