// A mail message with the members the pages set, sent over SMTP (libcurl),
// with AUTH when an account is given. Header texts are encoded for the
// message's character set (RFC 2047); a CR or LF in a header value is
// refused. In silent mode a failure is a false result, never an exception.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/text/variant.h"

namespace tarvenix {

class MailError : public ScriptError {
 public:
  using ScriptError::ScriptError;
};

class MailMessage {
 public:
  std::string Charset = "gb2312";
  std::string ContentType = "text/plain";  // or "text/html"
  bool Silent = false;
  int Priority = 3;  // 1 high .. 5 low
  std::string MailServerUserName;
  std::string MailServerPassWord;
  std::string From;
  std::string FromName;
  std::string Subject;
  std::string Body;  // UTF-8; sent in Charset
  // Seconds to wait for a server before giving up.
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
  // throws MailError for a header value holding CR or LF.
  std::string Render() const;

 private:
  std::vector<std::pair<std::string, std::string>> recipients_;
};

}  // namespace tarvenix
