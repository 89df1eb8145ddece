/*
 * Splits a request target into path and query, and decodes a path in one pass, checking each
 * decoded byte as it goes. SplitTarget returns views, so the target's text must outlive them;
 * DecodeUrlPath returns its own string.
 */
#include "platform/host/url_path.h"

#include "platform/host/ascii.h"
#include "platform/text/gbk.h"
#include "platform/text/utf8.h"

namespace tarvenix {

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<TargetParts> SplitTarget(std::string_view target) {
  for (std::string_view scheme : {"http://", "https://"}) {
    if (host_detail::StartsWithNoCase(target, scheme)) {
      auto slash = target.find('/', scheme.size());
      target = slash == std::string_view::npos ? std::string_view("/") : target.substr(slash);
      break;
    }
  }
  if (target.empty() || target.front() != '/') return std::nullopt;
  auto question = target.find('?');
  TargetParts parts;
  parts.path = target.substr(0, question);
  if (question != std::string_view::npos) parts.query = target.substr(question + 1);
  return parts;
}

std::optional<std::string> DecodeUrlPath(std::string_view raw_path) {
  std::string out;
  out.reserve(raw_path.size());
  for (std::size_t i = 0; i < raw_path.size(); ++i) {
    char c = raw_path[i];
    if (c == '\\') return std::nullopt;
    if (c != '%') {
      out.push_back(c);
      continue;
    }
    // Two digits must follow: in "/%2" i is 1, and 1 + 2 reaches the size 3.
    if (i + 2 >= raw_path.size()) return std::nullopt;
    int high = HexValue(raw_path[i + 1]);
    int low = HexValue(raw_path[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    char decoded = static_cast<char>(high * 16 + low);
    if (decoded == '/' || decoded == '\\' || decoded == '\0') return std::nullopt;
    out.push_back(decoded);
    // Steps over the two digits. Decoded text is not decoded again: "%2541" gives "%41".
    i += 2;
  }
  // One invalid sequence is enough to have the whole path read as GBK.
  if (!IsValidUtf8(out)) out = GbkToUtf8(out);
  return out;
}

bool IsValidUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    utf8::Decoded decoded = utf8::DecodeAt(s, i);
    if (!decoded.valid) return false;
    i += decoded.length;
  }
  return true;
}

}  // namespace tarvenix
