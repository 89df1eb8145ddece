/*
 * Checks the texts that go into a mail's headers and addresses, and splits a server name into host
 * and port. A text that breaks a rule raises MailError instead of being repaired; only surrounding
 * blanks are dropped. ParseMailServer tells a bracketed IPv6 host from a plain one by its first
 * character and leaves the digits after the colon to ParsePort.
 */
#include "platform/mail/mail_address.h"

#include <algorithm>
#include <charconv>

#include "platform/mail/mail_error.h"

namespace tarvenix {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool IsHostNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         c == '-' || c == '.' || c == '_';
}

bool IsIpv6Character(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') ||
         c == ':' || c == '.';
}

int ParsePort(std::string_view text) {
  int port = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
  // The number must fill the whole text, so "25x" fails, as do an empty text, 0 and 65536.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || port < 1 ||
      port > 65535) {
    throw MailError("The mail server's port is not a port number.");
  }
  return port;
}

}  // namespace

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

void RefuseLineBreaks(std::string_view what, std::string_view value) {
  if (value.find_first_of("\r\n") != std::string_view::npos) {
    throw MailError("The mail's " + std::string(what) + " holds a line break.");
  }
}

std::string CheckedMailbox(std::string_view what, std::string_view address) {
  // Runs before the general test below so that a CR or LF gets its own message.
  RefuseLineBreaks(what, address);
  const std::string_view trimmed = TrimBlanks(address);
  if (trimmed.empty()) throw MailError("The mail's " + std::string(what) + " is empty.");
  const bool refused = std::any_of(trimmed.begin(), trimmed.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte <= 0x20 || byte >= 0x7f || c == '<' || c == '>';
  });
  if (refused) {
    throw MailError("The mail's " + std::string(what) +
                    " holds a character a mailbox address cannot hold.");
  }
  return std::string(trimmed);
}

MailServer ParseMailServer(std::string_view server, int default_port) {
  const std::string_view text = TrimBlanks(server);
  if (text.empty()) throw MailError("No mail server is named.");

  MailServer result;
  result.port = default_port;
  std::string_view rest;
  if (text.front() == '[') {
    const auto close = text.find(']');
    const std::string_view inside =
        close == std::string_view::npos ? std::string_view() : text.substr(1, close - 1);
    // all_of holds for an empty range, so emptiness is tested apart. A missing "]" also arrives
    // here as empty.
    if (inside.empty() || !std::all_of(inside.begin(), inside.end(), IsIpv6Character)) {
      throw MailError("The mail server's name is not a host name.");
    }
    // The brackets stay in the host: "[::1]:465" gives "[::1]" and leaves ":465" as the rest.
    result.host = std::string(text.substr(0, close + 1));
    rest = text.substr(close + 1);
  } else {
    const auto colon = text.find(':');
    const std::string_view host = text.substr(0, colon);
    // Without brackets, "::1" has nothing before its first colon and is refused.
    if (host.empty() || !std::all_of(host.begin(), host.end(), IsHostNameCharacter)) {
      throw MailError("The mail server's name is not a host name.");
    }
    result.host = std::string(host);
    rest = colon == std::string_view::npos ? std::string_view() : text.substr(colon);
  }
  if (!rest.empty()) {
    if (rest.front() != ':') throw MailError("The mail server's name is not a host name.");
    // A colon with nothing after it is an error, not a request for the default port.
    result.port = ParsePort(rest.substr(1));
  }
  return result;
}

}  // namespace tarvenix
