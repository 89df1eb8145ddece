/*
 * Reduces the many spellings of an address to one string per client. Brackets and a port are taken
 * off first, then the rest is tried as dotted decimal and after that as IPv6. A step that cannot
 * read its text returns nullopt, which travels up unchanged until ClientKey turns it into the one
 * shared key.
 */
#include "platform/host/client_key.h"

#include <arpa/inet.h>

#include <cstring>
#include <optional>

#include "platform/host/ascii.h"

namespace tarvenix {
namespace {

bool IsPort(std::string_view s) {
  if (s.empty() || s.size() > 5) return false;
  for (const char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// Four decimal parts of 0 to 255 each, leading zeros allowed: a zero in
// front does not make a part octal here, as it would for inet_aton.
std::optional<std::string> DottedQuad(std::string_view s) {
  std::string canonical;
  for (int part = 0; part < 4; ++part) {
    if (part > 0) {
      if (s.empty() || s.front() != '.') return std::nullopt;
      s.remove_prefix(1);
    }
    unsigned value = 0;
    std::size_t digits = 0;
    while (digits < s.size() && s[digits] >= '0' && s[digits] <= '9') {
      value = value * 10 + static_cast<unsigned>(s[digits] - '0');
      // Checked after each digit, so a long run of digits cannot overflow value: "010" gives 10,
      // while "256" fails at its third digit.
      if (value > 255) return std::nullopt;
      ++digits;
    }
    if (digits == 0) return std::nullopt;
    s.remove_prefix(digits);
    if (part > 0) canonical += '.';
    canonical += std::to_string(value);
  }
  if (!s.empty()) return std::nullopt;
  return canonical;
}

std::optional<std::string> Ipv6Key(std::string_view s) {
  // A zone ("fe80::1%eth0") names the link, not another client.
  if (const auto zone = s.find('%'); zone != std::string_view::npos) s = s.substr(0, zone);
  std::string text(s);
  // An IPv4 tail with leading zeros, which inet_pton refuses.
  if (const auto colon = text.rfind(':'); colon != std::string::npos && text.find('.', colon) != std::string::npos) {
    const auto tail = DottedQuad(std::string_view(text).substr(colon + 1));
    if (!tail) return std::nullopt;
    text = text.substr(0, colon + 1) + *tail;
  }
  in6_addr v6{};
  if (inet_pton(AF_INET6, text.c_str(), &v6) != 1) return std::nullopt;
  // Gives a mapped address the same key as its plain IPv4 spelling. This has to come before the
  // memset below, which would clear the four IPv4 bytes.
  if (IN6_IS_ADDR_V4MAPPED(&v6)) {
    const unsigned char* b = v6.s6_addr + 12;
    return std::to_string(b[0]) + "." + std::to_string(b[1]) + "." + std::to_string(b[2]) + "." +
           std::to_string(b[3]);
  }
  // Clears the lower 64 bits, so 2001:db8::1 and 2001:db8::2 both end as "2001:db8::/64".
  std::memset(v6.s6_addr + 8, 0, 8);
  char network[INET6_ADDRSTRLEN] = {};
  if (inet_ntop(AF_INET6, &v6, network, sizeof network) == nullptr) return std::nullopt;
  return std::string(network) + "/64";
}

std::optional<std::string> KeyOf(std::string_view s) {
  s = host_detail::TrimBlanks(s);
  if (!s.empty() && s.front() == '[') {
    const auto close = s.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    const std::string_view after = s.substr(close + 1);
    if (!after.empty() && !(after.front() == ':' && IsPort(after.substr(1)))) return std::nullopt;
    return Ipv6Key(s.substr(1, close - 1));
  }
  // "10.1.1.1:8080": one colon only, or it is IPv6.
  if (const auto colon = s.find(':'); colon != std::string_view::npos && s.find(':', colon + 1) == std::string_view::npos) {
    if (!IsPort(s.substr(colon + 1))) return std::nullopt;
    return DottedQuad(s.substr(0, colon));
  }
  if (auto v4 = DottedQuad(s)) return v4;
  return Ipv6Key(s);
}

}  // namespace

std::string ClientKey(std::string_view address) {
  auto key = KeyOf(address);
  return key ? std::move(*key) : std::string(kUnreadableAddressKey);
}

}  // namespace tarvenix
