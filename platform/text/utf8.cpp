/*
 * Encodes code points as UTF-8 and translates between character counts and byte offsets. Both
 * walks step by DecodeAt's length, which is at least 1, so they end on any input and agree on
 * where characters begin.
 */
#include "platform/text/utf8.h"

namespace tarvenix::utf8 {

// Each continuation byte carries six bits, the lead byte the rest: U+4E2D becomes E4 B8 AD.
void Append(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// Walks from the front, so the cost grows with `index`: in "a中b" index 2 gives offset 1 + 3 = 4.
std::size_t OffsetOfCharacter(std::string_view s, std::size_t index) {
  std::size_t pos = 0;
  while (index > 0 && pos < s.size()) {
    pos += static_cast<unsigned char>(s[pos]) < 0x80 ? 1 : DecodeAt(s, pos).length;
    --index;
  }
  return pos;
}

std::size_t CountCharacters(std::string_view s) {
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < s.size(); ++count)
    pos += static_cast<unsigned char>(s[pos]) < 0x80 ? 1 : DecodeAt(s, pos).length;
  return count;
}

}  // namespace tarvenix::utf8
