// Small UTF-8 helpers shared by the text layer. A byte that does not start a
// well-formed sequence decodes as U+FFFD and counts as one character, so that
// lengths and positions stay defined on any input.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tarvenix::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

struct Decoded {
  char32_t code_point;
  std::size_t length;  // bytes taken, at least 1
  bool valid;
};

// Decodes the sequence starting at `pos` (pos < s.size()). Inline: it runs
// once per character of every answer.
inline Decoded DecodeAt(std::string_view s, std::size_t pos) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = byte(pos);
  if (lead < 0x80) return {lead, 1, true};

  std::size_t length;
  char32_t cp;
  char32_t min;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, cp = lead & 0x1F, min = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, cp = lead & 0x0F, min = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, cp = lead & 0x07, min = 0x10000;
  } else {
    return {kReplacement, 1, false};
  }
  if (pos + length > s.size()) return {kReplacement, 1, false};
  for (std::size_t i = 1; i < length; ++i) {
    const unsigned char c = byte(pos + i);
    if ((c & 0xC0) != 0x80) return {kReplacement, 1, false};
    cp = (cp << 6) | (c & 0x3F);
  }
  // Overlong forms, surrogates and values beyond U+10FFFF are not UTF-8.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {kReplacement, 1, false};
  return {cp, length, true};
}

void Append(std::string& out, char32_t code_point);

// Byte offset of the character with 0-based index `index`; s.size() when the
// text has fewer characters.
std::size_t OffsetOfCharacter(std::string_view s, std::size_t index);

// Number of characters in s.
std::size_t CountCharacters(std::string_view s);

inline bool IsAscii(std::string_view s) {
  for (unsigned char c : s)
    if (c >= 0x80) return false;
  return true;
}

}  // namespace tarvenix::utf8
