// The page `md5alipay`: the byte-based MD5. Requested as a page it writes
// nothing.
#include "payment/md5_gb2312.h"

#include <cstdint>

#include "platform/text/gbk_table.h"
#include "platform/text/md5_block.h"
#include "platform/text/utf8.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

// For 中, U+4E2D, the table gives 0xD6D0 and the bytes D6 D0 are appended. Codes below 0x100 are
// not used themselves: the low byte comes from the unit, so the euro sign U+20AC gives AC.
void AppendUnit(std::string& out, const gbk::Table& table, char32_t unit) {
  const uint16_t code = table.Encode(unit);
  if (code >= 0x100) {
    out.push_back(static_cast<char>(code >> 8));
    out.push_back(static_cast<char>(code & 0xFF));
  } else {
    out.push_back(static_cast<char>(unit & 0xFF));
  }
}

}  // namespace

std::string Gb2312Bytes(std::string_view utf8) {
  // ASCII text has the same bytes in both encodings, so the table is not needed.
  if (utf8::IsAscii(utf8)) return std::string(utf8);
  std::string out;
  out.reserve(utf8.size());
  const gbk::Table& table = gbk::GetTable();
  for (std::size_t pos = 0; pos < utf8.size();) {
    const utf8::Decoded d = utf8::DecodeAt(utf8, pos);
    pos += d.length;
    // Splits into UTF-16 halves first: U+1F600 gives v = 0xF600, then D83D and DE00, which end up
    // as the bytes 3D and 00.
    if (d.code_point >= 0x10000) {
      const char32_t v = d.code_point - 0x10000;
      AppendUnit(out, table, 0xD800 + (v >> 10));
      AppendUnit(out, table, 0xDC00 + (v & 0x3FF));
    } else {
      AppendUnit(out, table, d.code_point);
    }
  }
  return out;
}

std::string Md5HexOfBytes(std::string_view bytes) {
  // The message extension: 0x80, zeros, then the length in bits, low word
  // first, up to a whole number of 64-byte blocks.
  const uint64_t length = bytes.size();
  std::string message(bytes);
  // The 0x80 is added even when the length already fits. Three bytes grow to 56 and, with the
  // length, to one block of 64; 56 bytes no longer leave room and grow to 128.
  message.push_back(static_cast<char>(0x80));
  while (message.size() % 64 != 56) message.push_back('\0');
  const uint64_t bits = length * 8;
  for (int i = 0; i < 8; ++i) message.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));

  Md5State state = kMd5Start;
  for (std::size_t block = 0; block < message.size(); block += 64) {
    uint32_t x[16];
    for (int i = 0; i < 16; ++i) {
      // Without the unsigned step, a byte from 0x80 up could be sign-extended and overwrite the
      // higher bytes of the word.
      const auto byte = [&](int k) { return static_cast<uint32_t>(static_cast<unsigned char>(message[block + 4 * i + k])); };
      x[i] = byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
    }
    Md5Block(state, x);
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(32);
  for (uint32_t word : state) {
    // Each word is printed low byte first: 0x67452301 comes out as "01234567".
    for (int i = 0; i < 4; ++i) {
      const unsigned byte = (word >> (8 * i)) & 0xFF;
      hex.push_back(kHex[byte >> 4]);
      hex.push_back(kHex[byte & 0xF]);
    }
  }
  return hex;
}

namespace {

class Class147 : public Page {
 public:
  using Page::Page;
  void AspClassInit() override {}
};

}  // namespace

TARVENIX_PAGE("md5alipay", Class147);

}  // namespace tarvenix
