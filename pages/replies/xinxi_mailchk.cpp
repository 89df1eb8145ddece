// The page `xinxi_mailchk`: mails the visitor's text to the poster of a
// notice (from xinxi_mail) or to a shop owner (from the shop pages), through
// the site's own mail account. The posted recipient is taken only when it
// is the address stored with the notice, or with the member, of the posted
// id; the visitor's text reaches the mail escaped, as plain text.
#include <string>

#include "includes/decimal_id.h"
#include "includes/fragments.h"
#include "includes/site_mail.h"
#include "includes/window_close.h"
#include "pages/replies/popup.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

constexpr int kDelay = 2000;

class Class198 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::conn(*this);
    fragment::config(*this);
    fragment::mail(*this);
    Response.Write("<link rel=\"stylesheet\" type=\"text/css\" href=\"CSS.CSS\">\r\n");
    popup::LoginOfferCheck(*this);
    popup::RefuseCrossSite(*this, kDelay);

    email = Trim(Request("maildizhi"));
    emailto = Trim(Request("emailto"));
    mailbiaoti = Trim(Request("mailbiaoti"));
    s1 = Trim(Request("s1"));
    if (email.empty() || mailbiaoti.empty() || s1.empty()) {
      Response.Write("<li>没有填写完整！");
      Response.End();
    }

    id = Trim(Request("id"));
    if (!IsCanonicalId(id) || emailto.empty() || !IsStoredAddress()) {
      popup::EndWith(*this, popup::kBadParameter, kDelay);
    }

    if (mail()) {
      Response.Write("<li>发送邮件成功！");
    } else {
      Response.Write("<li>发送邮件失败！");
    }
    cl();
    closedb();
  }

  // Builds and sends the mail; true only when the server took it.
  bool mail() { return SendVisitorMail(*this, emailto, mailbiaoti, s1, email); }

  void closedb() { fragment::closedb(*this); }
  void cl() { fragment::cl(*this, kDelay); }

 private:
  bool IsStoredAddress() { return IsStoredMailAddress(*this, id, emailto); }

  std::string id, emailto, email, mailbiaoti, s1;
};

}  // namespace

TARVENIX_PAGE("xinxi_mailchk", Class198);

}  // namespace tarvenix
