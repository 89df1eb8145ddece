// The page `usereditzlchk`: checks the personal data posted by the profile
// form and stores it in the member's own row, named by the signed login
// state. Answers with a numbered message or with an alert back to the form.
#include <algorithm>
#include <string>
#include <string_view>

#include "includes/errdick.h"
#include "includes/form_checks.h"
#include "includes/fragments.h"
#include "includes/request_origin.h"
#include "platform/db/messages.h"
#include "runtime/page.h"
#include "runtime/refused_write.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

using namespace errdick_message;

constexpr std::string_view kSavedScript =
    "<script language=JavaScript>\ralert('修改成功！');window.location='usereditzl.asp'</script>";

// Postcodes and ID-card numbers are decimal digits only: a sign, a decimal
// point or an exponent is no part of either.
bool IsDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

class Class178 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::conn(*this);
    fragment::usercookies(*this);
    // A form or link of another site acting in the member's name.
    if (IsCrossSiteRequest(Request)) Response.Redirect("login.asp");

    username = Request.Cookies("dick", "username");
    const std::string name = Field("name");
    const std::string email = Field("email");
    const std::string idcard = Field("idcard");
    const std::string sex = Field("Sex");
    const std::string dianhua = Field("dianhua");
    const std::string youbian = Field("youbian");
    const std::string dizhi = Field("dizhi");

    if (dizhi.empty() || name.empty() || idcard.empty() || dianhua.empty() || youbian.empty()) {
      Refuse(kIncomplete);
    }
    fragment::chkdick(*this, name);
    if (Len(youbian) != 6 || !IsDigits(youbian)) Refuse(kBadPostcode);
    if (Len(idcard) < 15 || !IsDigits(idcard) || Len(idcard) > 18) Refuse(kBadIdCard);

    // Sex goes as the posted text: the column takes whole numbers only, so
    // anything else fails the save and the row keeps its values.
    int64_t changed = 0;
    WriteOrSayNotStored(
        *this,
        [&] {
          changed = conn.Execute(
              "UPDATE [user] SET name = ?, email = ?, idcard = ?, Sex = ?, dianhua = ?, youbian = ?, dizhi = ?, "
              "zcdata = ? WHERE username = ?",
              {name, email, idcard, sex, dianhua, youbian, dizhi, Now(), username});
        },
        [&] { fragment::errdickText(*this, "<li>系统忙，资料没有修改，请稍后再试！"); });
    // An account deleted while its login state lives on.
    if (changed == 0) throw ScriptError(db::kNoCurrentRow);

    closedb();
    Response.Write(kSavedScript);
    Response.End();
  }

  void closedb() { fragment::closedb(*this); }
  void errdick(int64_t id) { fragment::errdick(*this, id); }

 private:
  // Query string first, then the posted form; trimmed of blanks.
  std::string Field(std::string_view key) const { return Trim(Request(key)); }

  [[noreturn]] void Refuse(int64_t message) {
    errdick(message);
    Response.End();
  }
};

}  // namespace

TARVENIX_PAGE("usereditzlchk", Class178);

}  // namespace tarvenix
