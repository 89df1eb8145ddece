/*
 * Parses the request once, in the constructor, into ordered lists for query, form and cookies;
 * lookups then scan those lists without regard to case, while server variables are worked out from
 * the message at each call. ParseUrlEncoded serves all three sources, cookies only when their
 * value holds keys. After construction only BinaryRead changes state, by moving its position
 * through the body.
 */
#include "platform/host/request.h"

#include <unordered_map>

#include "platform/host/ascii.h"
#include "platform/text/encode.h"
#include "platform/text/gbk.h"
#include "platform/text/utf8.h"

namespace tarvenix {

using host_detail::AsciiUpper;
using host_detail::EqualsNoCase;
using host_detail::StartsWithNoCase;
using host_detail::ToLower;
using host_detail::TrimBlanks;

namespace {

// Null means absent, which a present but empty value is not; operator() needs the difference to
// know when to try the next source. The pointer holds only while the list is unchanged.
const std::string* FindItem(const Request::Items& items, std::string_view key) {
  for (const auto& [name, value] : items)
    if (EqualsNoCase(name, key)) return &value;
  return nullptr;
}

// Header bytes are read as ASCII; anything else is taken as GBK, the way the
// site's own browsers send it, so that values are always valid UTF-8.
std::string HeaderText(const std::string& raw) { return utf8::IsAscii(raw) ? raw : GbkToUtf8(raw); }

// "Host: example.com:8080" -> "example.com"; "[::1]:8080" -> "[::1]".
std::string_view HostWithoutPort(std::string_view host) {
  // An IPv6 address has colons of its own, so the cut comes after the bracket; with no closing
  // bracket the text is returned whole.
  if (!host.empty() && host.front() == '[') {
    auto close = host.find(']');
    return close == std::string_view::npos ? host : host.substr(0, close + 1);
  }
  auto colon = host.find(':');
  return colon == std::string_view::npos ? host : host.substr(0, colon);
}

}  // namespace

// A repeated key keeps its first place and spelling: "a=1&b=2&A=3" gives a as "1, 3", then b as
// "2".
Request::Items ParseUrlEncoded(std::string_view text) {
  Request::Items items;
  // Only a large body needs an index; small texts are scanned, which is
  // cheaper than hashing. The index keeps a hostile body of many repeated
  // keys from costing quadratic time.
  constexpr std::size_t kIndexFrom = 32;
  std::unordered_map<std::string, std::size_t> index;

  while (!text.empty()) {
    auto amp = text.find('&');
    std::string_view pair = text.substr(0, amp);
    text = amp == std::string_view::npos ? std::string_view{} : text.substr(amp + 1);
    if (pair.empty()) continue;

    auto eq = pair.find('=');
    // Split first, decoded after, so that an encoded "&" or "=" stays inside its key or value. A
    // pair without "=" is a key with an empty value.
    std::string key = UrlDecodeGbk(pair.substr(0, eq));
    std::string value = eq == std::string_view::npos ? std::string{} : UrlDecodeGbk(pair.substr(eq + 1));

    std::string* existing = nullptr;
    if (items.size() < kIndexFrom) {
      for (auto& [name, joined] : items)
        if (EqualsNoCase(name, key)) {
          existing = &joined;
          break;
        }
    } else {
      // Built once, at the first pair after 32 distinct keys. It holds positions, not pointers,
      // because adding to the vector may move its elements.
      if (index.empty())
        for (std::size_t i = 0; i < items.size(); ++i) index.emplace(ToLower(items[i].first), i);
      auto it = index.find(ToLower(key));
      if (it != index.end()) existing = &items[it->second].second;
    }

    if (existing != nullptr) {
      existing->append(", ").append(value);
    } else {
      // An empty index means not built yet; adding to it earlier would make the build above skip
      // the first keys. This must come before the next line, which moves the key away and changes
      // the size.
      if (!index.empty()) index.emplace(ToLower(key), items.size());
      items.emplace_back(std::move(key), std::move(value));
    }
  }
  return items;
}

Request::Request(HttpRequest http, std::string url_path)
    : http_(std::move(http)), url_path_(std::move(url_path)) {
  // Only the first "?" splits the target; later ones belong to the query.
  auto question = http_.target.find('?');
  if (question != std::string::npos) raw_query_ = http_.target.substr(question + 1);
  query_ = ParseUrlEncoded(raw_query_);

  // A prefix match, so that parameters such as a charset may follow the type. For other types the
  // form stays empty and the body is still there for BinaryRead.
  if (StartsWithNoCase(TrimBlanks(http_.Header("Content-Type")), "application/x-www-form-urlencoded"))
    form_ = ParseUrlEncoded(http_.body);

  for (const auto& [name, value] : http_.headers) {
    if (!EqualsNoCase(name, "Cookie")) continue;
    std::string_view rest = value;
    while (!rest.empty()) {
      auto semicolon = rest.find(';');
      std::string_view item = TrimBlanks(rest.substr(0, semicolon));
      rest = semicolon == std::string_view::npos ? std::string_view{} : rest.substr(semicolon + 1);
      if (item.empty()) continue;
      // Only the first "=" ends the name: "dick=username=abc&id=3" is the cookie dick with keys
      // username and id.
      auto eq = item.find('=');
      std::string_view raw_value = eq == std::string_view::npos ? std::string_view{} : item.substr(eq + 1);
      Cookie cookie;
      cookie.name = UrlDecodeGbk(item.substr(0, eq));
      cookie.text = UrlDecodeGbk(raw_value);
      // A value written with keys keeps "=" raw; a plain value has it encoded.
      if (raw_value.find('=') != std::string_view::npos) cookie.keys = ParseUrlEncoded(raw_value);
      cookies_.push_back(std::move(cookie));
    }
  }
}

std::string Request::QueryString(std::string_view key) const {
  const std::string* value = FindItem(query_, key);
  return value ? *value : std::string{};
}

std::string Request::Form(std::string_view key) const {
  const std::string* value = FindItem(form_, key);
  return value ? *value : std::string{};
}

const Request::Cookie* Request::FindCookie(std::string_view name) const {
  // Browsers send the cookie of the most specific path first; that one counts.
  for (const Cookie& cookie : cookies_)
    if (EqualsNoCase(cookie.name, name)) return &cookie;
  return nullptr;
}

std::string Request::Cookies(std::string_view cookie) const {
  const Cookie* found = FindCookie(cookie);
  return found ? found->text : std::string{};
}

std::string Request::Cookies(std::string_view cookie, std::string_view key) const {
  const Cookie* found = FindCookie(cookie);
  if (found == nullptr) return {};
  const std::string* value = FindItem(found->keys, key);
  return value ? *value : std::string{};
}

// False both for an absent cookie and for one with a plain value.
bool Request::HasCookieKeys(std::string_view cookie) const {
  const Cookie* found = FindCookie(cookie);
  return found != nullptr && !found->keys.empty();
}

// `name` must already be in upper case, as ServerVariables passes it: only the header's side is
// converted here.
std::string Request::HeaderVariable(std::string_view name) const {
  // HTTP_USER_AGENT names the header User-Agent: compare with dashes as
  // underscores. Repeated headers read as one list, as HTTP defines them.
  std::string joined;
  bool found = false;
  for (const auto& [header, value] : http_.headers) {
    // Swapping dashes for underscores keeps the length, so unequal sizes cannot match, and equal
    // ones keep header[i] in range below.
    if (header.size() != name.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < name.size() && same; ++i) {
      char c = header[i] == '-' ? '_' : AsciiUpper(header[i]);
      same = c == name[i];
    }
    if (!same) continue;
    // Tests the flag rather than the text, so that an empty first value still counts in the list.
    if (found) joined.append(", ");
    joined.append(value);
    found = true;
  }
  return HeaderText(joined);
}

// One line per header as received; repeated headers stay separate here, unlike in HeaderVariable.
std::string Request::AllHttp() const {
  std::string out;
  for (const auto& [header, value] : http_.headers) {
    out.append("HTTP_");
    for (char c : header) out.push_back(c == '-' ? '_' : AsciiUpper(c));
    out.push_back(':');
    out.append(HeaderText(value));
    out.push_back('\n');
  }
  return out;
}

std::string Request::ServerVariables(std::string_view name) const {
  std::string upper(name);
  for (char& c : upper) c = AsciiUpper(c);

  if (upper.starts_with("HTTP_")) return HeaderVariable(std::string_view(upper).substr(5));
  if (upper == "SERVER_NAME") {
    std::string host = http_.Header("Host");
    return host.empty() ? http_.local_address : HeaderText(std::string(HostWithoutPort(host)));
  }
  if (upper == "REMOTE_ADDR" || upper == "REMOTE_HOST") return http_.remote_address;
  if (upper == "LOCAL_ADDR") return http_.local_address;
  if (upper == "SERVER_PORT") return std::to_string(http_.local_port);
  if (upper == "SERVER_SOFTWARE") return "tarvenix";
  if (upper == "SERVER_PROTOCOL") return http_.version == 10 ? "HTTP/1.0" : "HTTP/1.1";
  if (upper == "REQUEST_METHOD") return http_.method;
  if (upper == "QUERY_STRING") return raw_query_;
  if (upper == "URL" || upper == "SCRIPT_NAME" || upper == "PATH_INFO") return url_path_;
  if (upper == "CONTENT_TYPE") return HeaderText(http_.Header("Content-Type"));
  // The size of the body held, not what the client's header claimed.
  if (upper == "CONTENT_LENGTH") return std::to_string(http_.body.size());
  if (upper == "ALL_HTTP") return AllHttp();
  return {};
}

// The first source that has the name wins, even with an empty value: "?id=" hides a form field
// id=5.
std::string Request::operator()(std::string_view name) const {
  if (const std::string* value = FindItem(query_, name)) return *value;
  if (const std::string* value = FindItem(form_, name)) return *value;
  if (const Cookie* cookie = FindCookie(name)) return cookie->text;
  return ServerVariables(name);
}

// Successive calls walk the body: 10 bytes read by 4 give 4, 4, 2, then "". The position never
// passes the end, so the subtraction cannot wrap.
std::string Request::BinaryRead(std::size_t count) {
  const std::string& body = http_.body;
  if (read_position_ >= body.size()) return {};
  std::size_t take = std::min(count, body.size() - read_position_);
  std::string out = body.substr(read_position_, take);
  read_position_ += take;
  return out;
}

}  // namespace tarvenix
