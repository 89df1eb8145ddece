// The page `admin/xinxi_editchk`: stores the administrator's changes to one
// notice from the editor form (xinxi_edit). The values are tested in a
// fixed order and the first that fails shows its message; then the row is
// rewritten, re-dated, and the popup shows the stored title.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "admin/admin_fragments.h"
#include "admin/notices/notice_admin.h"
#include "includes/errdick.h"
#include "includes/form_checks.h"
#include "includes/request_origin.h"
#include "pages/posting/notice_title.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

using namespace errdick_message;

constexpr int64_t kTitleLimit = 40;

class Class87 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::admin::conn(*this);
    fragment::admin::cookies(*this);
    if (IsCrossSiteAdminRequest(Request)) RefuseWith(fragment::admin::ForeignRequestLine());
    Class1 = Trim(Request("class1"));
    Class2 = Trim(Request("class2"));
    biaoti = Trim(Request("biaoti"));
    jiage = Trim(Request("jiage"));
    sheng = Trim(Request("sheng"));
    shi = Trim(Request("shi"));
    memo = Trim(Request("memo"));
    zt = Trim(Request("zt"));

    if (Class1.empty() || Class1 == "0") Refuse(kNoTopCategory);
    if (Class2.empty() || Class2 == "0") Refuse(kNoSubcategory);
    if (biaoti.empty()) Refuse(kNoTitle);
    chkdick(biaoti);
    if (Len(biaoti) > kTitleLimit) Refuse(kTitleTooLong);
    if (jiage.empty() || !IsNumeric(jiage)) Refuse(kBadPrice);
    if (memo.empty()) Refuse(kNoDescription);
    const std::string name = Trim(Request("name"));
    const std::string email = Trim(Request("email"));
    const std::string dianhua = Trim(Request("dianhua"));
    if (name.empty()) Refuse(kNoContact);
    if (email.empty()) Refuse(kNoEmail);
    if (!IsValidEmail(email)) Refuse(kCheckEmail);
    if (dianhua.empty()) Refuse(kNoTelephone);
    // Numbers the columns hold, refused here rather than by a failing write.
    const std::optional<int64_t> top = admin_notices::WholeNumber(Class1);
    const std::optional<int64_t> sub = admin_notices::WholeNumber(Class2);
    if (!top) Refuse(kNoTopCategory);
    if (!sub) Refuse(kNoSubcategory);
    const std::optional<int64_t> pin = admin_notices::WholeNumber(Trim(Request("b")));
    if (!pin || *pin < 0) RefuseWith("<li>推荐管理只能填入不小于0的整数！");
    const std::optional<int64_t> type = admin_notices::WholeNumber(Trim(Request("leixing")));
    if (!type) RefuseWith("<li>交易类型错误！");
    const std::optional<int64_t> state = admin_notices::WholeNumber(zt);
    if (!state) RefuseWith("<li>交易状态错误！");

    id = Trim(Request("id"));
    const int64_t notice = admin_notices::DecimalId(id);
    // One statement: a value a column cannot hold fails it and the row
    // keeps what it had. The poster, approval and recommendation stay.
    sql = "update xinxi set class1 = ?, class2 = ?, biaoti = ?, leixing = ?, jiage = ?, sheng = ?, shi = ?, "
          "memo = ?, b = ?, name = ?, email = ?, dianhua = ?, fbsj = ?, zt = ? where id = ?";
    const int64_t changed = conn.Execute(sql, {*top, *sub, biaoti, *type, CDbl(jiage), sheng, shi, memo, *pin, name,
                                               email, dianhua, Now(), *state, notice});
    if (changed == 0) Refuse(kIllegalSubmission);
    closedb();

    Response.Write("<p align=\"center\">修改<font color=\"#db0000\">" + HtmlEncode(biaoti) + "</font>成功！</p>");
  }

 private:
  [[noreturn]] void Refuse(int64_t message) {
    errdick(message);
    Response.End();
  }
  [[noreturn]] void RefuseWith(std::string_view message) {
    fragment::errdickText(*this, message);
    Response.End();
  }

  // A forbidden title character: the bare text is the whole answer.
  void chkdick(const std::string& text) {
    Procedure("chkdick", [&] {
      if (HasNoticeTitleCharacter(text)) {
        Response.Write("错误字符！");
        Response.End();
      }
    });
  }

  bool IsValidEmail(const std::string& email) { return fragment::IsValidEmail(*this, email); }
  void errdick(int64_t message) { fragment::errdick(*this, message); }
  void closedb() { fragment::admin::closedb(*this); }

  std::string Class1, Class2, biaoti, jiage, sheng, shi, memo, id, zt;
};

}  // namespace

TARVENIX_PAGE("admin/xinxi_editchk", Class87);

}  // namespace tarvenix
