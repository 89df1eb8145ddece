// The page `xinxi_mailchk`: mails the visitor's text to the poster of a
// notice (from xinxi_mail) or to a shop owner (from the shop pages), through
// the site's own mail account. The posted recipient is taken only when it
// is the address stored with the notice, or with the member, of the posted
// id; the visitor's text reaches the mail escaped, as plain text.
#include <string>
#include <string_view>

#include "includes/fragments.h"
#include "includes/decimal_id.h"
#include "includes/window_close.h"
#include "pages/replies/popup.h"
#include "platform/mail/mail_message.h"
#include "platform/text/encode.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

constexpr int kDelay = 2000;

// The visitor's text as HTML: escaped, each line break a <br>.
std::string TextAsHtml(std::string_view text) {
  std::string html;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && at + 1 < text.size() && text[at + 1] == '\n') ++at;
      html += "<br>";
    } else if (c == '&') {
      html += "&amp;";
    } else if (c == '<') {
      html += "&lt;";
    } else if (c == '>') {
      html += "&gt;";
    } else if (c == '"') {
      html += "&quot;";
    } else {
      html += c;
    }
  }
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
      MailMessage message;
      message.Charset = "gb2312";
      message.ContentType = "text/html";
      message.Silent = true;
      message.Priority = 3;
      message.MailServerUserName = mailSettings.mailname;
      message.MailServerPassWord = mailSettings.mailpass;
      message.From = mailSettings.mailform;
      message.FromName = settings.title;
      message.Subject = mailbiaoti;
      message.AddRecipient(emailto);
      const std::string web = HtmlEncode(settings.web);
      message.Body = TextAsHtml(s1) + " <br>请不要直接回复邮件<br>你要回复的邮件地址是：" + TextAsHtml(email) +
                     "<br>此信息来自<a href=\"" + web + "\">" + web + "</a>";
      sent = message.Send(mailSettings.mailsmtp);
      // The mail layer's reason never holds the account's password.
      if (!sent) LogProcedureFailure("mail", message.ErrorMessage);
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
