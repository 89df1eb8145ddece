#include "includes/site_mail.h"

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
  const std::string web = HtmlEncode(site_address);
  return std::string(text_html) + " <br>请不要直接回复邮件<br>你要回复的邮件地址是：" + std::string(reply_html) +
         "<br>此信息来自<a href=\"" + web + "\">" + web + "</a>";
}

}  // namespace tarvenix
