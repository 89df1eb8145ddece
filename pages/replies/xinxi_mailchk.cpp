// The page `xinxi_mailchk`: mails the visitor's text to the poster of a
// notice (from xinxi_mail) or to a shop owner (from the shop pages), through
// the site's own mail account. The posted recipient is taken only when it
// is the address stored with the notice, or with the member, of the posted
// id; the visitor's text reaches the mail escaped, as plain text.
#include <string>
#include <string_view>

#include "includes/decimal_id.h"
#include "includes/fragments.h"
#include "includes/site_mail.h"
#include "includes/window_close.h"
#include "pages/replies/popup.h"
#include "platform/text/encode.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

constexpr int kDelay = 2000;

// The visitor's text as HTML: escaped, each line break a <br>.
std::string TextAsHtml(std::string_view text) {
  std::string html;
  std::size_t line = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] != '\r' && text[at] != '\n') continue;
    AppendHtmlEncoded(html, text.substr(line, at - line));
    html += "<br>";
    if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') ++at;
    line = at + 1;
  }
  AppendHtmlEncoded(html, text.substr(line));
  return html;
}

class Class198 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::conn(*this);
    fragment::config(*this);
    fragment::mail(*this);
    Response.Write("<link rel=\"stylesheet\" type=\"text/css\" href=\"CSS.CSS\">\r\n");
    popup::PopupLoginCheck(*this, kDelay);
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
  bool mail() {
    bool sent = false;
    return ProcedureWithResult("mail", sent, [&] {
      MailMessage message = SiteMailMessage(*this);
      message.ContentType = "text/html";
      message.Subject = mailbiaoti;
      message.AddRecipient(emailto);
      message.Body = VisitorMailBody(TextAsHtml(s1), TextAsHtml(email), settings.web);
      sent = SendSiteMail(*this, message);
    });
  }

  void closedb() { fragment::closedb(*this); }
  void cl() { fragment::cl(*this, kDelay); }

 private:
  // Whether `emailto` is the address stored with the notice `id`, or with
  // the member `id` (the shop pages post a member's id).
  bool IsStoredAddress() {
    const Variant number(std::stoll(id));
    for (std::string_view table : {"xinxi", "[user]"}) {
      sql = "select email from " + std::string(table) + " where id = ?";
      Rs = Recordset();
      Rs.Open(sql, conn, adOpenForwardOnly, adLockReadOnly, {number});
      const bool matches = !Rs.Eof() && Trim(Rs("email").Text()) == emailto;
      Rs.Close();
      if (matches) return true;
    }
    return false;
  }

  std::string id, emailto, email, mailbiaoti, s1;
};

}  // namespace

TARVENIX_PAGE("xinxi_mailchk", Class198);

}  // namespace tarvenix
