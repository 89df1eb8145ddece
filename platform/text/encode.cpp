#include "platform/text/encode.h"

#include "platform/text/gbk.h"

namespace tarvenix {
namespace {

constexpr char kHex[] = "0123456789ABCDEF";

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool IsAsciiAlnum(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

void AppendHtmlEncoded(std::string& out, std::string_view s) {
  // Most values hold none of the four, all of them below '?': the bytes of
  // Chinese text are passed over with one comparison, and the value is
  // copied a run at a time between the entities.
  std::size_t run = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (static_cast<unsigned char>(s[i]) >= '?') continue;
    std::string_view entity;
    switch (s[i]) {
      case '&': entity = "&amp;"; break;
      case '<': entity = "&lt;"; break;
      case '>': entity = "&gt;"; break;
      case '"': entity = "&quot;"; break;
      default: continue;
    }
    if (run == 0) out.reserve(out.size() + s.size() + s.size() / 8 + 8);
    out.append(s.substr(run, i - run)).append(entity);
    run = i + 1;
  }
  out.append(s.substr(run));
}

std::string HtmlEncode(std::string_view s) {
  std::string out;
  AppendHtmlEncoded(out, s);
  return out;
}

std::string AttributeEncode(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char c : HtmlEncode(s)) {
    if (c == '\'') {
      out += "&#39;";
    } else {
      out += c;
    }
  }
  return out;
}

void AppendUrlEncoded(std::string& out, std::string_view s) {
  // Letters and digits are the same bytes in GBK and stay as they are: a
  // value of only those (an id) is copied.
  std::size_t kept = 0;
  while (kept < s.size() && IsAsciiAlnum(static_cast<unsigned char>(s[kept]))) ++kept;
  if (kept == s.size()) {
    out.append(s);
    return;
  }
  const std::string bytes = Utf8ToGbkLossy(s);
  out.reserve(out.size() + bytes.size() * 3);
  for (unsigned char c : bytes) {
    if (IsAsciiAlnum(c)) {
      out.push_back(static_cast<char>(c));
    } else if (c == ' ') {
      out.push_back('+');
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 0x0F]);
    }
  }
}

std::string UrlEncode(std::string_view s) {
  std::string out;
  AppendUrlEncoded(out, s);
  return out;
}

std::string UrlDecodeBytes(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '+') {
      out.push_back(' ');
    } else if (c == '%' && i + 2 < s.size() && HexValue(s[i + 1]) >= 0 && HexValue(s[i + 2]) >= 0) {
      out.push_back(static_cast<char>(HexValue(s[i + 1]) * 16 + HexValue(s[i + 2])));
      i += 2;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

std::string UrlDecodeGbk(std::string_view s) { return GbkToUtf8(UrlDecodeBytes(s)); }

std::string ScriptStringEncode(std::string_view s) {
  std::string out;
  out.reserve(s.size() + s.size() / 4);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // U+2028 and U+2029 end a line inside a script literal.
    if (c == 0xE2 && i + 2 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0x80 &&
        (static_cast<unsigned char>(s[i + 2]) == 0xA8 || static_cast<unsigned char>(s[i + 2]) == 0xA9)) {
      out.append(static_cast<unsigned char>(s[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029");
      i += 2;
      continue;
    }
    const bool escape = c < 0x20 || c == 0x7F || c == '\\' || c == '\'' || c == '"' || c == '<' || c == '>' || c == '&';
    if (escape) {
      out.append("\\x");
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 0x0F]);
    } else {
      out.push_back(static_cast<char>(c));
    }
  }
  return out;
}

}  // namespace tarvenix
