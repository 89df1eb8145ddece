// A mail message with the members the pages set, sent over SMTP (libcurl),
// with AUTH when an account is given. Header texts are encoded for the
// message's character set (RFC 2047); a CR or LF in a header value is
// refused. In silent mode a failure is a false result, never an exception.
//
// The port used when the server name has none, and the TLS mode, come from
// the installation (mail_transport.h).
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/mail/mail_error.h"

namespace tarvenix {

class MailMessage {
 public:
  std::string Charset = "gb2312";          // gb2312/gbk/gb18030 (GBK bytes) or utf-8
  std::string ContentType = "text/plain";  // or "text/html"
  bool Silent = false;
  int Priority = 3;  // 1 high .. 5 low
  std::string MailServerUserName;  // AUTH when not empty
  std::string MailServerPassWord;  // never logged nor shown, ErrorMessage included
  std::string From;
  std::string FromName;
  std::string Subject;
  std::string Body;  // UTF-8; sent in Charset
  // Seconds the whole conversation with the server may take, connecting
  // included, before the mail is given up.
  long TimeoutSeconds = 5;

  void AddRecipient(std::string_view address, std::string_view name = "");
  void ClearRecipients() { recipients_.clear(); }
  const std::vector<std::pair<std::string, std::string>>& Recipients() const { return recipients_; }

  // Sends through `server` ("host" or "host:port", default port 25).
  // Returns true when the server took the message; otherwise false in
  // silent mode, MailError when not silent. ErrorMessage tells why.
  bool Send(std::string_view server);
  std::string ErrorMessage;

  // The whole message as it goes on the wire (headers and body, CR LF);
  // throws MailError for a header value holding CR or LF, an address no
  // mailbox can have, or a character set or content type it cannot send.
  std::string Render() const;

 private:
  bool Fail(std::string why);

  std::vector<std::pair<std::string, std::string>> recipients_;
};

}  // namespace tarvenix
