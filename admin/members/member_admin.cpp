/*
 * Gives the member and order pages strict number parsing, comma-list splitting and one checked
 * route for mail. Parsing has two steps: IsDecimalDigits turns unfit text away, and DecimalValue
 * then adds up the digits with no further test. The mail route takes its account and server from
 * page.mailSettings, so a page must load those settings before it sends.
 */
#include "admin/members/member_admin.h"

#include <algorithm>

#include "includes/form_checks.h"
#include "includes/mail_limits.h"
#include "platform/mail/mail_message.h"
#include "runtime/page.h"

namespace tarvenix::admin_members {

namespace {
// The largest 18-digit number, 999999999999999999, is below the int64_t maximum of
// 9223372036854775807, so the sum in DecimalValue cannot overflow.
constexpr size_t kMostDigits = 18;
}  // namespace

bool IsDecimalDigits(std::string_view text) {
  return !text.empty() && text.size() <= kMostDigits &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<int64_t> DecimalValue(std::string_view text) {
  if (!IsDecimalDigits(text)) return std::nullopt;
  int64_t value = 0;
  for (char c : text) value = value * 10 + (c - '0');
  return value;
}

void cl(Page& page) {
  page.Procedure("cl", [&] { page.Response.Write("<body onload=\"setTimeout('window.close()',2000)\">"); });
}

std::vector<std::string> SplitList(std::string_view list) {
  std::vector<std::string> pieces;
  for (const std::string& piece : Split(list, ",")) pieces.push_back(Trim(piece));
  return pieces;
}

bool SendMemberMail(Page& page, const MemberMail& mail) {
  bool sent = false;
  return page.ProcedureWithResult("mail", sent, [&] {
    if (!IsValidEmail(mail.recipient)) throw ScriptError("收件地址无效");
    // Both values become mail header lines, where a line break would start another header.
    if (HasLineBreak(mail.subject) || HasLineBreak(mail.from_name)) throw ScriptError("邮件标题含有换行");
    // A plain return, not a throw: sent is still false, and that is the result.
    if (!TakeMailTurn(page, mail.recipient)) return;
    MailMessage message;
    message.Charset = "gb2312";
    if (mail.html) message.ContentType = "text/html";
    message.Silent = true;
    message.Priority = 3;
    message.MailServerUserName = page.mailSettings.mailname;
    message.MailServerPassWord = page.mailSettings.mailpass;
    message.From = page.mailSettings.mailform;
    message.FromName = mail.from_name;
    message.Subject = mail.subject;
    message.AddRecipient(mail.recipient);
    message.Body = mail.body;
    sent = message.Send(page.mailSettings.mailsmtp);
    if (!sent) throw ScriptError(message.ErrorMessage.empty() ? "邮件没有发出" : message.ErrorMessage);
  });
}

}  // namespace tarvenix::admin_members
