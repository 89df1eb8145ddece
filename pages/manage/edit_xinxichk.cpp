// The page `edit_xinxichk`: stores a member's changes to an own notice from
// the edit form (edit_xinxi). The fields are tested in a fixed order and the
// first that fails shows its message; then the member's notice is rewritten
// and the browser goes back to the notice list after a second. An edit that
// changes nothing writes nothing, and the stored edits of one member are
// bounded per minute (TakeNoticeEditTurn).
#include <string>
#include <string_view>

#include "includes/errdick.h"
#include "includes/form_checks.h"
#include "includes/fragments.h"
#include "includes/notice_edit_limits.h"
#include "includes/request_origin.h"
#include "pages/manage/notice_id.h"
#include "pages/posting/notice_title.h"
#include "runtime/page.h"
#include "runtime/refused_write.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

using namespace errdick_message;

constexpr int64_t kTitleLimit = 40;
constexpr int64_t kRegionIdLimit = 10;

class Class120 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::conn(*this);
    fragment::usercookies(*this);
    // A form or link of another site acting in the member's name.
    if (IsCrossSiteRequest(Request)) Response.Redirect("login.asp");
    username = Request.Cookies("dick", "username");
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
    if (sheng.empty() || Len(sheng) > kRegionIdLimit) Refuse(kBadRegion);
    if (shi.empty() || Len(shi) > kRegionIdLimit) Refuse(kBadRegion);
    if (memo.empty()) Refuse(kNoDescription);
    const std::string name = Trim(Request("name"));
    const std::string email = Trim(Request("email"));
    const std::string dianhua = Trim(Request("dianhua"));
    if (name.empty()) Refuse(kNoContact);
    if (email.empty()) Refuse(kNoEmail);
    if (!IsValidEmail(email)) Refuse(kCheckEmail);
    if (dianhua.empty()) Refuse(kNoTelephone);

    id = Trim(Request("id"));
    const Variant notice = NoticeId(id);
    const double price = CDbl(jiage);
    // Whether the notice holds these values already, each compared as the
    // column would store it, texts byte for byte (not by the columns'
    // letter-case-blind collation, so a change of case is stored).
    sql = "select id, class1 is ? and class2 is ? and biaoti is ? collate binary and leixing is ? and jiage is ? "
          "and sheng is ? collate binary and shi is ? collate binary and memo is ? collate binary and name is ? "
          "collate binary and email is ? collate binary and dianhua is ? collate binary and zt is ? "
          "as unchanged from xinxi where username = ? and id = ?";
    Rs = Recordset();
    Rs.Open(sql, conn, adOpenKeyset, adLockReadOnly,
            {Class1, Class2, biaoti, Request("leixing"), price, sheng, shi, memo, name, email, dianhua, zt, username,
             notice});
    if (Rs.Eof()) Refuse(kIllegalSubmission);
    const bool unchanged = Rs("unchanged").Integer() != 0;
    Rs.Close();
    if (unchanged) {  // nothing to store: no row rewritten, no list moved, no edit counted
      closedb();
      Succeed();
      return;
    }
    if (!TakeNoticeEditTurn(username)) {
      fragment::errdickText(*this, "<li>系统保护：你修改信息太频繁，信息没有修改，请1分钟后再试！");
      Response.End();
    }

    // The owner and the id stand in the statement itself; a value a column
    // cannot hold fails it and the row keeps what it had.
    int64_t changed = 0;
    WriteOrSayNotStored(
        *this,
        [&] {
          changed = conn.Execute(
              "update xinxi set class1 = ?, class2 = ?, biaoti = ?, leixing = ?, jiage = ?, sheng = ?, shi = ?, "
              "memo = ?, name = ?, email = ?, dianhua = ?, fbsj = ?, zt = ? where username = ? and id = ?",
              {Class1, Class2, biaoti, Request("leixing"), price, sheng, shi, memo, name, email, dianhua, Now(), zt,
               username, notice});
        },
        [&] { fragment::errdickText(*this, "<li>系统忙，信息没有修改，请稍后再试！"); });
    if (changed == 0) Refuse(kIllegalSubmission);  // gone since the lookup
    closedb();
    Succeed();
  }

 private:
  void Succeed() {
    Response.Write("<p align=\"center\">恭喜你，修改<font color=\"#db0000\">" + HtmlEncode(biaoti) +
                   "</font>成功！</p><meta http-equiv=\"refresh\" content=\"1;URL=user_xxgl.asp\">");
  }

  [[noreturn]] void Refuse(int64_t message) {
    errdick(message);
    Response.End();
  }

  // The notice-title test, which shows its own message.
  void chkdick(const std::string& text) {
    Procedure("chkdick", [&] {
      if (HasNoticeTitleCharacter(text)) Refuse(kIllegalTitleCharacter);
    });
  }

  bool IsValidEmail(const std::string& email) { return fragment::IsValidEmail(*this, email); }
  void errdick(int64_t message) { fragment::errdick(*this, message); }
  void closedb() { fragment::closedb(*this); }

  std::string Class1, Class2, biaoti, jiage, sheng, shi, memo, zt, id;
};

}  // namespace

TARVENIX_PAGE("edit_xinxichk", Class120);

}  // namespace tarvenix
