// The page `admin/user_editzjchk`: checks the personal data posted by the
// popup form and stores it in the member's row with the time of the change.
#include <algorithm>
#include <string>
#include <string_view>

#include "admin/admin_fragments.h"
#include "admin/members/member_admin.h"
#include "includes/errdick.h"
#include "includes/form_checks.h"
#include "includes/request_origin.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

using namespace errdick_message;

// Postcodes and ID-card numbers are decimal digits: a sign, a point or an
// exponent is no part of either.
bool IsDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

class Class77 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::admin::conn(*this);
    fragment::admin::cookies(*this);
    id = Trim(Request("id"));
    const std::optional<int64_t> key = admin_members::DecimalValue(id);
    if (!key) {
      Response.Write(admin_members::kBadParameter);
      Response.End();
    }
    if (IsCrossSiteAdminRequest(Request)) {
      Response.Write(fragment::admin::ForeignRequestLine());
      Response.End();
    }
    Name = Trim(Request("name"));
    email = Trim(Request("email"));
    idcard = Trim(Request("idcard"));
    Sex = Trim(Request("Sex"));
    dianhua = Trim(Request("dianhua"));
    youbian = Trim(Request("youbian"));
    dizhi = Trim(Request("dizhi"));

    if (Name.empty() || dizhi.empty() || idcard.empty() || dianhua.empty() || youbian.empty()) Refuse(kIncomplete);
    chkdick(Name);
    if (Len(youbian) != 6 || !IsDigits(youbian)) Refuse(kBadPostcode);
    if (!IsDigits(idcard) || Len(idcard) < 15 || Len(idcard) > 18) Refuse(kBadIdCard);

    // Sex goes as posted: the column takes whole numbers only, so anything
    // else fails the save and the row keeps its values.
    sql =
        "UPDATE [user] SET name = ?, email = ?, idcard = ?, Sex = ?, dianhua = ?, youbian = ?, dizhi = ?, "
        "zcdata = ? WHERE id = ?";
    if (conn.Execute(sql, {Name, email, idcard, Sex.empty() ? Variant::Null() : Variant(Sex), dianhua, youbian, dizhi,
                           Now(), *key}) == 0) {
      Response.Write(admin_members::kBadParameter);
      Response.End();
    }
    closedb();
    Response.Write("修改成功！！");
    cl();
  }

  void closedb() { fragment::admin::closedb(*this); }
  void errdick(int64_t message) { fragment::errdick(*this, message); }
  void cl() { admin_members::cl(*this); }
  void chkdick(std::string_view text) { fragment::chkdick(*this, text); }
  bool IsValidEmail(std::string_view text) { return fragment::IsValidEmail(*this, text); }
  bool nothaveChinese(std::string_view text) { return fragment::nothaveChinese(*this, text); }

 private:
  [[noreturn]] void Refuse(int64_t message) {
    errdick(message);
    Response.End();
  }

  std::string id, Name, email, idcard, Sex, dianhua, youbian, dizhi;
};

}  // namespace

TARVENIX_PAGE("admin/user_editzjchk", Class77);

}  // namespace tarvenix
