// The page `admin/user_editmailchk`: sends the administrator's plain-text
// mail to the posted address and says whether the mail server took it.
#include <string>

#include "admin/admin_fragments.h"
#include "admin/members/member_admin.h"
#include "includes/request_origin.h"
#include "includes/settings_loaders.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

constexpr std::string_view kIncomplete = "<li>没有填写完整！";
constexpr std::string_view kSent = "<li>发送邮件成功！";
constexpr std::string_view kNotSent = "<li>邮件没有发出，请检查收件地址和邮件设置！";

class Class73 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::admin::conn(*this);
    fragment::admin::cookies(*this);
    // Both loaders have to run before mail(): it takes the sender name from settings.title, and
    // SendMemberMail takes the account and server from mailSettings.
    fragment::config(*this);
    fragment::mail(*this);
    Response.Write(admin_members::kStyleLink);

    if (IsCrossSiteAdminRequest(Request)) {
      Response.Write(fragment::admin::ForeignRequestLine());
      Response.End();
    }
    email = Trim(Request("maildizhi"));
    mailbiaoti = Trim(Request("mailbiaoti"));
    s1 = Trim(Request("S1"));
    // The values are trimmed already, so a subject or text of blanks only counts as missing.
    if (email.empty() || mailbiaoti.empty() || s1.empty()) {
      Response.Write(kIncomplete);
      Response.End();
    }
    // One message covers every cause, from an invalid address to a server that refuses; the
    // particular reason is in the error log.
    if (!mail()) {
      Response.Write(kNotSent);
      Response.End();
    }
    Response.Write(kSent);
    // Reached on success only. The failure branches end the page earlier, so their messages stay
    // on screen and the popup does not close itself.
    cl();
    closedb();
  }

  void closedb() { fragment::admin::closedb(*this); }
  void cl() { admin_members::cl(*this); }
  // The values fill MemberMail in the order of its members; the final false keeps the mail plain
  // text.
  bool mail() { return admin_members::SendMemberMail(*this, {email, settings.title, mailbiaoti, s1, false}); }

 private:
  std::string email, mailbiaoti, s1;
};

}  // namespace

TARVENIX_PAGE("admin/user_editmailchk", Class73);

}  // namespace tarvenix
