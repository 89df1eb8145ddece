// How this installation reaches its mail server: the port used when the
// server name carries none, and how TLS is used. Both are installation
// settings, set once at start before any mail is sent; a mail server named
// in the database says only which host to talk to.
#pragma once

#include <optional>
#include <string_view>

namespace tarvenix {

enum class MailTls {
  Try,       // STARTTLS when the server offers it, plain otherwise
  Required,  // STARTTLS or no mail at all
  Implicit,  // TLS from the first byte (smtps, usually port 465)
};

struct MailTransport {
  int default_port = 25;
  MailTls tls = MailTls::Try;
};

void SetMailTransport(const MailTransport& transport);
MailTransport CurrentMailTransport();

// "try", "required" or "implicit" (letter case ignored); nullopt otherwise.
std::optional<MailTls> ParseMailTls(std::string_view text);

}  // namespace tarvenix
