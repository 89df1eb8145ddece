// Building a row's texts in one string: a value's text read where it lies,
// numbers written straight in, and escapes that copy nothing when there is
// nothing to escape. A list page makes thousands of these pieces; each of
// them would otherwise be a temporary string of its own.
#pragma once

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/text/encode.h"
#include "platform/text/utf8.h"
#include "platform/text/variant.h"

namespace tarvenix::browse {

// The text of `v`: a stored text as it lies in the variant, any other
// value's text form made in `scratch`.
inline std::string_view TextOf(const Variant& v, std::string& scratch) {
  if (const std::string* text = v.AsText()) return *text;
  scratch = v.Text();
  return scratch;
}

// The decimal digits of `n` (with "-" when negative), as %d writes them.
inline void AppendDecimal(std::string& out, int64_t n) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  out.append(digits, end);
}

// Left(s, count) without the copy: the first `count` characters.
inline std::string_view LeftOf(std::string_view s, int64_t count) {
  if (count < 0) throw ScriptError("无效的过程调用或参数");
  return s.substr(0, utf8::OffsetOfCharacter(s, static_cast<std::size_t>(count)));
}

// HtmlEncode(s) appended. The four characters it replaces all lie below
// '?', so the bytes of Chinese text are passed over with one comparison.
inline void AppendHtmlEncoded(std::string& out, std::string_view s) {
  for (const char c : s) {
    if (static_cast<unsigned char>(c) < '?' && (c == '&' || c == '<' || c == '>' || c == '"')) {
      out.append(HtmlEncode(s));
      return;
    }
  }
  out.append(s);
}

// UrlEncode(s) appended. ASCII letters and digits stand for themselves in
// GBK and are kept as they are, so a text of only those (an id) is copied.
inline void AppendUrlEncoded(std::string& out, std::string_view s) {
  for (const char c : s) {
    const bool alnum = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (!alnum) {
      out.append(UrlEncode(s));
      return;
    }
  }
  out.append(s);
}

}  // namespace tarvenix::browse
