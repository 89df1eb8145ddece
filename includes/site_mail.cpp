/*
 * Builds, bounds and sends the site's mail. SendVisitorMail is the full path: it fills a
 * SiteMailMessage, turns the typed text into HTML for VisitorMailBody, and hands the message to
 * SendSiteMail, which takes a turn per recipient before contacting the server. IsStoredMailAddress
 * is a separate check that SendVisitorMail does not make itself, so a caller that needs it must
 * run it first.
 */
#include "includes/site_mail.h"

#include <string>

#include "includes/mail_limits.h"
#include "platform/text/encode.h"
#include "runtime/page.h"

namespace tarvenix {

MailMessage SiteMailMessage(const Page& page) {
  MailMessage message;
  message.Charset = "gb2312";
  message.Silent = true;
  message.Priority = 3;
  message.MailServerUserName = page.mailSettings.mailname;
  message.MailServerPassWord = page.mailSettings.mailpass;
  message.From = page.mailSettings.mailform;
  message.FromName = page.settings.title;
  return message;
}

bool SendSiteMail(const Page& page, MailMessage& message) {
  for (const auto& recipient : message.Recipients()) {
    if (!TakeMailTurn(page, recipient.first)) return false;
  }
  if (message.Send(page.mailSettings.mailsmtp)) return true;
  page.LogProcedureFailure("mail", message.ErrorMessage);
  return false;
}

std::string VisitorMailBody(std::string_view text_html, std::string_view reply_html, std::string_view site_address) {
  // Escaped here because the site address arrives as plain text, unlike the other two arguments.
  const std::string web = HtmlEncode(site_address);
  return std::string(text_html) + " <br>请不要直接回复邮件<br>你要回复的邮件地址是：" + std::string(reply_html) +
         "<br>此信息来自<a href=\"" + web + "\">" + web + "</a>";
}

std::string MailTextAsHtml(std::string_view text) {
  std::string html;
  std::size_t line = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] != '\r' && text[at] != '\n') continue;
    AppendHtmlEncoded(html, text.substr(line, at - line));
    html += "<br>";
    // Skips the second half of a CR LF pair, so "a\r\nb" becomes "a<br>b" with one break, while
    // two LFs in a row give two.
    if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') ++at;
    line = at + 1;
  }
  // Adds what follows the last break, or the whole text when there was none.
  AppendHtmlEncoded(html, text.substr(line));
  return html;
}

bool IsStoredMailAddress(Page& page, std::string_view id, std::string_view address) {
  // std::stoll throws on text that is no number, so the id must have been validated before.
  const Variant number(std::stoll(std::string(id)));
  for (std::string_view table : {"xinxi", "[user]"}) {
    // Table names come from the fixed list above, while the id is bound as a parameter. The page's
    // own sql and Rs are overwritten.
    page.sql = "select email from " + std::string(table) + " where id = ?";
    page.Rs = Recordset();
    page.Rs.Open(page.sql, page.conn, adOpenForwardOnly, adLockReadOnly, {number});
    // Eof is tested first, so the field is read only when a row was found.
    const bool matches = !page.Rs.Eof() && Trim(page.Rs("email").Text()) == address;
    page.Rs.Close();
    if (matches) return true;
  }
  return false;
}

bool SendVisitorMail(Page& page, std::string_view recipient, std::string_view subject, std::string_view text,
                     std::string_view reply_address) {
  bool sent = false;
  return page.ProcedureWithResult("mail", sent, [&] {
    MailMessage message = SiteMailMessage(page);
    message.ContentType = "text/html";
    message.Subject = std::string(subject);
    message.AddRecipient(std::string(recipient));
    // VisitorMailBody inserts its first two arguments as they are, so the visitor's text and reply
    // address are escaped before the call.
    message.Body = VisitorMailBody(MailTextAsHtml(text), MailTextAsHtml(reply_address), page.settings.web);
    sent = SendSiteMail(page, message);
  });
}

}  // namespace tarvenix
