// The page `md5alipay`: the byte-based MD5. Requested as a page it writes
// nothing.
#include "payment/md5_gb2312.h"

#include <array>
#include <cstdint>

#include "platform/text/gbk_table.h"
#include "platform/text/utf8.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

constexpr std::array<uint32_t, 64> kSine = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};
constexpr std::array<int, 16> kShift = {7, 12, 17, 22, 5, 9, 14, 20, 4, 11, 16, 23, 6, 10, 15, 21};

uint32_t RotateLeft(uint32_t x, int s) { return (x << s) | (x >> (32 - s)); }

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
  if (utf8::IsAscii(utf8)) return std::string(utf8);
  std::string out;
  out.reserve(utf8.size());
  const gbk::Table& table = gbk::GetTable();
  for (std::size_t pos = 0; pos < utf8.size();) {
    const utf8::Decoded d = utf8::DecodeAt(utf8, pos);
    pos += d.length;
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
  message.push_back(static_cast<char>(0x80));
  while (message.size() % 64 != 56) message.push_back('\0');
  const uint64_t bits = length * 8;
  for (int i = 0; i < 8; ++i) message.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));

  uint32_t a0 = 0x67452301, b0 = 0xefcdab89, c0 = 0x98badcfe, d0 = 0x10325476;
  for (std::size_t block = 0; block < message.size(); block += 64) {
    uint32_t x[16];
    for (int i = 0; i < 16; ++i) {
      const auto byte = [&](int k) { return static_cast<uint32_t>(static_cast<unsigned char>(message[block + 4 * i + k])); };
      x[i] = byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
    }
    uint32_t a = a0, b = b0, c = c0, d = d0;
    for (int i = 0; i < 64; ++i) {
      uint32_t f;
      int k;
      if (i < 16) {
        f = (b & c) | (~b & d);
        k = i;
      } else if (i < 32) {
        f = (b & d) | (c & ~d);
        k = (5 * i + 1) % 16;
      } else if (i < 48) {
        f = b ^ c ^ d;
        k = (3 * i + 5) % 16;
      } else {
        f = c ^ (b | ~d);
        k = (7 * i) % 16;
      }
      const uint32_t rotated = RotateLeft(a + f + x[k] + kSine[i], kShift[(i / 16) * 4 + i % 4]);
      a = d;
      d = c;
      c = b;
      b = b + rotated;
    }
    a0 += a;
    b0 += b;
    c0 += c;
    d0 += d;
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(32);
  for (uint32_t word : {a0, b0, c0, d0}) {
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
