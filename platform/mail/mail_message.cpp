/*
 * Builds a MIME message with a base64 body and submits it over SMTP. Send gathers the transport
 * settings, the parsed server, the rendered message and the bare addresses into one submission; a
 * failure on the way becomes a text that Fail stores and, unless Silent is set, throws. Setting a
 * member or adding a recipient checks nothing, so bad values come to light in Render and Send.
 * Render can also be called alone, and draws a new date and message id each time.
 */
#include "platform/mail/mail_message.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>

#include <boost/algorithm/string/case_conv.hpp>
#include <boost/algorithm/string/replace.hpp>
#include <sodium.h>

#include "platform/mail/mail_address.h"
#include "platform/mail/mail_transport.h"
#include "platform/mail/mime_encoding.h"
#include "platform/mail/smtp_transfer.h"

namespace tarvenix {

namespace {

// RFC 5322 date in local time; English names whatever the locale.
std::string MailDate(std::time_t now) {
  static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::tm local{};
  localtime_r(&now, &local);
  // The sign is printed apart from the digits: -12600 seconds become -210 minutes and "-0330", and
  // an offset of -30 minutes still keeps its minus.
  const long offset_minutes = local.tm_gmtoff / 60;
  const long offset = std::labs(offset_minutes);
  char text[64];
  std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d %c%02ld%02ld",
                kDays[local.tm_wday], local.tm_mday, kMonths[local.tm_mon], local.tm_year + 1900,
                local.tm_hour, local.tm_min, local.tm_sec, offset_minutes < 0 ? '-' : '+',
                offset / 60, offset % 60);
  return text;
}

std::string MessageId(std::string_view from) {
  // sodium_init returns 1 when it has already run, so only a negative result is a failure.
  if (sodium_init() < 0) throw MailError("No random source for the message id.");
  unsigned char random[16];
  randombytes_buf(random, sizeof random);
  // Two hex digits for each byte and the closing NUL: 33 characters for 16 bytes.
  char hex[sizeof random * 2 + 1];
  sodium_bin2hex(hex, sizeof hex, random, sizeof random);

  std::string domain = "localhost";
  const auto at = from.rfind('@');
  if (at != std::string_view::npos && at + 1 < from.size()) {
    // The sender's domain when it is a plain host name.
    try {
      // ParseMailServer serves as the host name check; a domain it refuses leaves "localhost" in
      // place.
      domain = ParseMailServer(from.substr(at + 1), 25).host;
    } catch (const MailError&) {
    }
  }
  return "<" + std::string(hex) + "@" + domain + ">";
}

// The bare type is expected, because Render adds the charset itself: "text/html; charset=utf-8" is
// refused, and so is an empty type.
bool IsHtml(std::string_view content_type) {
  const std::string type = boost::to_lower_copy(std::string(TrimBlanks(content_type)));
  if (type == "text/html") return true;
  if (type == "text/plain") return false;
  throw MailError("The mail's content type is neither text/plain nor text/html.");
}

std::string Mailbox(std::string_view name, const std::string& address,
                    const MailCharset& charset, std::size_t line_used) {
  if (name.empty()) return "<" + address + ">";
  return EncodeDisplayName(name, charset, line_used) + " <" + address + ">";
}

}  // namespace

void MailMessage::AddRecipient(std::string_view address, std::string_view name) {
  // Checked when the mail is rendered, so that a silent mail fails quietly.
  recipients_.emplace_back(std::string(address), std::string(name));
}

std::string MailMessage::Render() const {
  const MailCharset charset = ResolveCharset(Charset);
  const bool html = IsHtml(ContentType);
  RefuseLineBreaks("sender name", FromName);
  RefuseLineBreaks("subject", Subject);
  const std::string from = CheckedMailbox("sender address", From);

  std::string out;
  out += "Date: " + MailDate(std::time(nullptr)) + "\r\n";
  // 6 is the length of "From: ", which the first encoded word of the name has to share its line
  // with.
  out += "From: " + Mailbox(FromName, from, charset, 6) + "\r\n";
  if (!recipients_.empty()) {
    out += "To: ";
    for (std::size_t i = 0; i < recipients_.size(); ++i) {
      const auto& [address, name] = recipients_[i];
      RefuseLineBreaks("recipient name", name);
      // Each further recipient starts a folded line, whose leading blank is the 1 character used,
      // against 4 for "To: ".
      if (i > 0) out += ",\r\n ";
      out += Mailbox(name, CheckedMailbox("recipient address", address), charset, i > 0 ? 1 : 4);
    }
    out += "\r\n";
  }
  out += "Subject: " + EncodeHeaderText(Subject, charset, 9) + "\r\n";
  out += "MIME-Version: 1.0\r\n";
  out += std::string("Content-Type: ") + (html ? "text/html" : "text/plain") +
         "; charset=" + charset.label + "\r\n";
  out += "Content-Transfer-Encoding: base64\r\n";
  // A priority out of range is moved to the nearest end: 0 becomes 1 and 9 becomes 5.
  out += "X-Priority: " + std::to_string(std::clamp(Priority, 1, 5)) + "\r\n";
  out += "Message-ID: " + MessageId(from) + "\r\n";
  out += "\r\n";
  out += Base64Lines(BodyBytes(Body, charset, html));
  return out;
}

bool MailMessage::Send(std::string_view server) {
  ErrorMessage.clear();
  std::optional<std::string> why;
  try {
    // One copy serves the whole call, so the port and the TLS mode belong to the same setting.
    const MailTransport transport = CurrentMailTransport();
    SmtpSubmission submission;
    submission.server = ParseMailServer(server, transport.default_port);
    if (recipients_.empty()) throw MailError("The mail has no recipient.");
    submission.message = Render();
    submission.tls = transport.tls;
    submission.user = MailServerUserName;
    submission.password = MailServerPassWord;
    submission.from = CheckedMailbox("sender address", From);
    for (const auto& recipient : recipients_) {
      // The SMTP envelope takes bare addresses without display names, so they are trimmed and
      // checked again apart from the "To" header.
      submission.recipients.push_back(CheckedMailbox("recipient address", recipient.first));
    }
    submission.timeout_seconds = TimeoutSeconds;
    why = SubmitOverSmtp(submission);
  } catch (const MailError& error) {
    why = error.what();
  } catch (const std::exception& error) {
    why = std::string("The mail could not be sent: ") + error.what();
  }
  // Stands outside the try block, so that the MailError thrown by Fail reaches the caller instead
  // of the handlers above.
  return why ? Fail(std::move(*why)) : true;
}

bool MailMessage::Fail(std::string why) {
  // Whatever a library put into the text, the account password stays out.
  if (!MailServerPassWord.empty()) boost::replace_all(why, MailServerPassWord, "***");
  // Stored before the throw, so ErrorMessage is set in silent mode and otherwise.
  ErrorMessage = std::move(why);
  if (!Silent) throw MailError(ErrorMessage);
  return false;
}

}  // namespace tarvenix
