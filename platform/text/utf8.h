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

// Decodes the sequence starting at `pos` (pos < s.size()).
Decoded DecodeAt(std::string_view s, std::size_t pos);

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
