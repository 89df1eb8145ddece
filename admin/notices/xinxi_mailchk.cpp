// The page `admin/xinxi_mailchk`: the administrators' counterpart of the
// public xinxi_mailchk, where the popup admin/xinxi_mail posts. It sends the
// administrator's text about a notice through the site's mail account, to
// the address stored with the notice (or with the member of the posted id)
// only, with the text escaped, and says "sent" only when the mail server
// took the message.
#include <string>
#include <string_view>

#include "admin/admin_fragments.h"
#include "admin/notices/notice_admin.h"
#include "includes/decimal_id.h"
#include "includes/form_checks.h"
#include "includes/request_origin.h"
#include "includes/settings_loaders.h"
#include "includes/site_mail.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

class AdminNoticeMailCheck : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::admin::conn(*this);
    fragment::admin::cookies(*this);
    fragment::config(*this);
    fragment::mail(*this);
    Response.Write("<link href=\"../css.CSS\" rel=\"stylesheet\" type=\"text/css\">\r\n");
    // Another site's page must not make an administrator's browser send mail.
    if (IsCrossSiteAdminRequest(Request)) Stop(fragment::admin::ForeignRequestLine());

    email = Trim(Request("maildizhi"));
    emailto = Trim(Request("emailto"));
    mailbiaoti = Trim(Request("mailbiaoti"));
    s1 = Trim(Request("s1"));
    if (email.empty() || mailbiaoti.empty() || s1.empty()) Stop("<li>没有填写完整！");
    // One recipient, and headers that cannot be split into others.
    if (HasLineBreak(emailto) || HasLineBreak(email) || !IsValidEmail(emailto)) Stop("<li>请检查邮件地址！");
    if (HasLineBreak(mailbiaoti)) Stop("<li>邮件标题不能换行！");

    id = Trim(Request("id"));
    if (!IsCanonicalId(id) || !IsStoredMailAddress(*this, id, emailto)) Stop("<li>参数错误！");

    if (SendVisitorMail(*this, emailto, mailbiaoti, s1, email)) {
      Response.Write("<li>发送邮件成功！");
    } else {
      Response.Write("<li>发送邮件失败！");
    }
    cl();
    closedb();
  }

 private:
  [[noreturn]] void Stop(std::string_view line) {
    Response.Write(line);
    cl();
    closedb();
    Response.End();
  }

  void cl() { admin_notices::cl(*this); }
  void closedb() { fragment::admin::closedb(*this); }

  std::string id, emailto, email, mailbiaoti, s1;
};

}  // namespace

TARVENIX_PAGE("admin/xinxi_mailchk", AdminNoticeMailCheck);

}  // namespace tarvenix
