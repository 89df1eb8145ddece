// What may stand in a header value, a mailbox address and a server name.
// Anything that could add a header line, a second address or a URL part is
// refused with MailError before a byte reaches the server.
#pragma once

#include <string>
#include <string_view>

namespace tarvenix {

// Without leading and trailing blanks (space, tab).
std::string_view TrimBlanks(std::string_view text);

// Throws MailError when `value` holds a CR or LF; `what` names the field.
void RefuseLineBreaks(std::string_view what, std::string_view value);

// The address with surrounding blanks removed. Throws MailError when it is
// empty or holds a character no mailbox holds on the wire: < > blanks,
// control characters, bytes outside ASCII.
std::string CheckedMailbox(std::string_view what, std::string_view address);

struct MailServer {
  std::string host;  // a host name, an IPv4 address or "[IPv6]"
  int port = 25;
};

// "host", "host:port", "[v6]" or "[v6]:port", blanks around it ignored.
// Throws MailError for anything else, so a server name can never carry a
// user, a path or a second URL into the transfer.
MailServer ParseMailServer(std::string_view server, int default_port);

}  // namespace tarvenix
