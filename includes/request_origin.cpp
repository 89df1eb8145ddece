/*
 * Compares the origin a request names as its sender with the origin this site was asked for under.
 * Both sides are built by OriginOfAuthority, so letter case and a left-out default port make no
 * difference. OwnOrigin supplies one side from the Host or forwarded headers, and
 * NamesForeignOrigin parses the other and decides. The two IsCrossSite checks differ only in how
 * they treat a request with neither header. Nothing is kept between requests.
 */
#include "includes/request_origin.h"

#include <cctype>
#include <charconv>

#include "includes/client_address.h"
#include "platform/host/request.h"

namespace tarvenix {
namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  // tolower is undefined for negative values other than EOF, so bytes above 127 go through
  // unsigned char first.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::optional<int> DefaultPort(std::string_view scheme) {
  if (scheme == "http") return 80;
  if (scheme == "https") return 443;
  return std::nullopt;
}

// "host", "host:port" or "[v6]:port" of `scheme`; an empty port is the
// default one, as in an address.
std::optional<WebOrigin> OriginOfAuthority(std::string scheme, std::string_view authority) {
  std::string_view host = authority;
  std::string_view port;
  if (!authority.empty() && authority.front() == '[') {
    const auto close = authority.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    // The brackets stay part of the host, so the colons inside are never taken for a port:
    // "[::1]:8080" gives host "[::1]" and port "8080".
    host = authority.substr(0, close + 1);
    const std::string_view rest = authority.substr(close + 1);
    if (!rest.empty()) {
      if (rest.front() != ':') return std::nullopt;
      port = rest.substr(1);
    }
  } else if (const auto colon = authority.find(':'); colon != std::string_view::npos) {
    // Splitting at the first colon also refuses an IPv6 address without brackets: "::1" leaves an
    // empty host, and "fe80::1" leaves ":1", which is no number.
    host = authority.substr(0, colon);
    port = authority.substr(colon + 1);
  }
  if (host.empty()) return std::nullopt;
  WebOrigin origin{std::move(scheme), Lower(host), 0};
  if (port.empty()) {
    // Reads origin.scheme because `scheme` was moved from above.
    const std::optional<int> fallback = DefaultPort(origin.scheme);
    if (!fallback) return std::nullopt;
    origin.port = *fallback;
    return origin;
  }
  // The whole text must be one number: "80x" stops before the end and a huge number reports an
  // error. Port 0 is refused too, which leaves 0 free for OwnOrigin to mean "matches nothing".
  const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), origin.port);
  if (error != std::errc() || end != port.data() + port.size() || origin.port < 1 || origin.port > 65535)
    return std::nullopt;
  return origin;
}

// The first entry of a header a proxy may have appended to ("a, b").
std::string_view FirstEntry(std::string_view value) {
  value = value.substr(0, value.find(','));
  while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
  while (!value.empty() && value.back() == ' ') value.remove_suffix(1);
  return value;
}

}  // namespace

std::optional<WebOrigin> OriginOfAddress(std::string_view address) {
  const auto scheme_end = address.find("://");
  if (scheme_end == std::string_view::npos || scheme_end == 0) return std::nullopt;
  std::string_view rest = address.substr(scheme_end + 3);
  rest = rest.substr(0, rest.find_first_of("/?#"));
  if (const auto at = rest.rfind('@'); at != std::string_view::npos) rest.remove_prefix(at + 1);
  return OriginOfAuthority(Lower(address.substr(0, scheme_end)), rest);
}

WebOrigin OwnOrigin(const Request& request) {
  std::string scheme = "http";
  std::string authority = request.ServerVariables("HTTP_HOST");
  std::string forwarded_port;
  // Any client can send X-Forwarded headers, so they count only when the request comes from a
  // trusted proxy.
  if (IsFromTrustedProxy(request)) {
    const std::string proto = Lower(FirstEntry(request.ServerVariables("HTTP_X_FORWARDED_PROTO")));
    if (proto == "http" || proto == "https") scheme = proto;
    const std::string host = std::string(FirstEntry(request.ServerVariables("HTTP_X_FORWARDED_HOST")));
    if (!host.empty()) authority = host;
    forwarded_port = std::string(FirstEntry(request.ServerVariables("HTTP_X_FORWARDED_PORT")));
  }
  // HTTP/1.0 without a Host header: the address and port it connected to.
  if (authority.empty()) {
    const std::string local = request.ServerVariables("LOCAL_ADDR");
    // An IPv6 address needs brackets here, or OriginOfAuthority would split it at its first colon.
    authority = (local.find(':') != std::string::npos ? "[" + local + "]" : local) + ":" +
                request.ServerVariables("SERVER_PORT");
  }
  std::optional<WebOrigin> own = OriginOfAuthority(scheme, authority);
  if (!own) return WebOrigin{scheme, "", 0};  // matches no address
  if (!forwarded_port.empty()) {
    int port = 0;
    const char* last = forwarded_port.data() + forwarded_port.size();
    const auto [end, error] = std::from_chars(forwarded_port.data(), last, port);
    // The forwarded port replaces whatever port the authority gave, the scheme's default included.
    own->port = error == std::errc() && end == last ? port : 0;  // 0 matches no address
  }
  return *own;
}

bool NamesForeignOrigin(std::string_view origin, std::string_view referer, const WebOrigin& own,
                        bool missing_passes) {
  // Referer is read only when Origin is empty; an Origin of "null" is not replaced by it and fails
  // to parse below.
  const std::string_view named = origin.empty() ? referer : origin;
  if (named.empty()) return !missing_passes;
  // "null" or text that is no address names no origin of ours.
  const std::optional<WebOrigin> sender = OriginOfAddress(named);
  return !sender || *sender != own;
}

bool IsCrossSiteRequest(const Request& request) {
  return NamesForeignOrigin(request.ServerVariables("HTTP_ORIGIN"), request.ServerVariables("HTTP_REFERER"),
                            OwnOrigin(request));
}

bool IsCrossSiteAdminRequest(const Request& request) {
  return NamesForeignOrigin(request.ServerVariables("HTTP_ORIGIN"), request.ServerVariables("HTTP_REFERER"),
                            OwnOrigin(request), /*missing_passes=*/false);
}

}  // namespace tarvenix
