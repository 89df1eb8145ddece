// The page `admin/xinximailchk`: sends the administrator's mail from the
// popup xinximail through the site's mail account, with the site's name as
// the sender's, and says whether the mail server took it.
#include <string>
#include <string_view>

#include "admin/admin_fragments.h"
#include "admin/notices/notice_admin.h"
#include "includes/form_checks.h"
#include "includes/request_origin.h"
#include "includes/settings_loaders.h"
#include "includes/site_mail.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

constexpr std::string_view kNotSent = "<li>发送邮件失败，请检查邮件设置！";

class Class84 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::admin::conn(*this);
    fragment::admin::cookies(*this);
    fragment::config(*this);
    fragment::mail(*this);
    Response.Write("<link href=\"../css.CSS\" rel=\"stylesheet\" type=\"text/css\">");
    maildizhi = Trim(Request("maildizhi"));
    mailbiaoti = Trim(Request("mailbiaoti"));
    body = Trim(Request("s1"));
    if (maildizhi.empty() || mailbiaoti.empty() || body.empty()) Stop("<li>没有填写完整！");
    // One recipient, and headers that cannot be split into others.
    if (HasLineBreak(maildizhi) || !fragment::IsValidEmail(*this, maildizhi)) Stop("<li>请检查邮件地址！");
    if (HasLineBreak(mailbiaoti)) Stop("<li>邮件标题不能换行！");
    if (IsCrossSiteAdminRequest(Request)) Stop(fragment::admin::ForeignRequestLine());

    if (!mail()) Stop(kNotSent);
    Response.Write("<li>发送邮件成功！");
    cl();
    closedb();
  }

 private:
  [[noreturn]] void Stop(std::string_view line) {
    Response.Write(line);
    Response.End();
  }

  // True when the mail server took the message; a failure is logged.
  bool mail() {
    return Procedure("mail", [&] {
      MailMessage message = SiteMailMessage(*this);
      message.Subject = mailbiaoti;
      message.AddRecipient(maildizhi);
      message.Body = body;
      return SendSiteMail(*this, message);
    });
  }

  void cl() { admin_notices::cl(*this); }
  void closedb() { fragment::admin::closedb(*this); }

  std::string maildizhi, mailbiaoti, body;
};

}  // namespace

TARVENIX_PAGE("admin/xinximailchk", Class84);

}  // namespace tarvenix
