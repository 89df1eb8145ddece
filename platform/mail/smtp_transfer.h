// One SMTP conversation over libcurl: connect, STARTTLS as the transport
// says, AUTH when an account is given, MAIL FROM, RCPT TO, DATA, QUIT.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/mail/mail_address.h"
#include "platform/mail/mail_transport.h"

namespace tarvenix {

struct SmtpSubmission {
  MailServer server;
  MailTls tls = MailTls::Try;
  std::string user;  // no AUTH when empty
  std::string password;
  std::string from;
  std::vector<std::string> recipients;
  std::string message;      // headers and body, CR LF
  long timeout_seconds = 5;  // the whole conversation, connecting included
};

// nullopt when the server took the message; otherwise why not. The text
// never holds the password.
std::optional<std::string> SubmitOverSmtp(const SmtpSubmission& submission);

}  // namespace tarvenix
