// The code page 936 mapping, read once from iconv and then used by table
// lookup: converting every request value and every answer through iconv
// itself would cost a conversion descriptor per call.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace tarvenix::gbk {

inline constexpr int kLeadFirst = 0x81, kLeadLast = 0xFE;
inline constexpr int kTrailFirst = 0x40, kTrailLast = 0xFE;
inline constexpr int kTrailCount = kTrailLast - kTrailFirst + 1;

inline bool IsLead(unsigned char b) { return b >= kLeadFirst && b <= kLeadLast; }
inline bool IsTrail(unsigned char b) { return b >= kTrailFirst && b <= kTrailLast && b != 0x7F; }

struct Table {
  // Code point of each two-byte code, 0 where the code page has none.
  std::array<char16_t, (kLeadLast - kLeadFirst + 1) * kTrailCount> two_byte{};
  // Code point of each byte 0x80..0xFF that stands alone (0x80 is the euro
  // sign in code page 936), 0 where none.
  std::array<char16_t, 128> high_single{};
  // GBK code of each BMP code point: below 0x100 one byte, else lead*256 +
  // trail; 0 where the code page cannot write the character.
  std::vector<uint16_t> from_unicode;

  char16_t Decode(unsigned char lead, unsigned char trail) const {
    return two_byte[(lead - kLeadFirst) * kTrailCount + (trail - kTrailFirst)];
  }
  uint16_t Encode(char32_t cp) const { return cp < 0x10000 ? from_unicode[cp] : 0; }
};

// Built on first use, thread-safe; throws std::runtime_error when the C
// library has no code page 936 converter.
const Table& GetTable();

}  // namespace tarvenix::gbk
