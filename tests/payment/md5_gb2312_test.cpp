// The byte-based MD5 of the pay-to links: the bytes each character gives in
// code page 936 (or its low byte), and the RFC 1321 digest over them at the
// block boundaries.
#include "payment/md5_gb2312.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace tarvenix {
namespace {

// The bytes are a std::string because some expected values hold a NUL, which a plain C string
// would end at. PrintTo makes a failure show the case name instead of raw bytes.
struct Md5Case {
  const char* name;
  std::string text;   // UTF-8
  std::string bytes;  // what the signature covers
  const char* digest;
  friend void PrintTo(const Md5Case& c, std::ostream* os) { *os << c.name; }
};

class Md5OfGb2312Bytes : public ::testing::TestWithParam<Md5Case> {};

// Conversion, the digest of the text and the digest of the ready bytes are checked apart: if only
// the last one passes, the conversion is at fault, not the hashing.
TEST_P(Md5OfGb2312Bytes, BytesAndDigest) {
  const Md5Case& c = GetParam();
  EXPECT_EQ(Gb2312Bytes(c.text), c.bytes);
  EXPECT_EQ(Md5Hex32(c.text), c.digest);
  EXPECT_EQ(Md5HexOfBytes(c.bytes), c.digest);
}

std::string Repeat(std::string_view s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// MD5 padding adds one byte and an eight-byte length, so 55 bytes (27 * 2 + 1) just fill a 64-byte
// block, 56 and 64 need a second, and 120 + 9 = 129 need a third. Where low bytes are expected,
// they are those of each UTF-16 unit: U+20AC gives AC, and the pair D83D DE00 gives 3D 00. The
// case names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, Md5OfGb2312Bytes,
    ::testing::Values(
        Md5Case{"empty", "", "", "d41d8cd98f00b204e9800998ecf8427e"},
        Md5Case{"abc", "abc", "abc", "900150983cd24fb0d6963f7d28e17f72"},
        Md5Case{"gb2312_pair", "中文", "\xD6\xD0\xCE\xC4", "bcce109775e8e1972e9f5fcda3e12895"},
        Md5Case{"gbk_beyond_gb2312", "丂", "\x81\x40", "8f061c8efd1919b9f4a041eb7b75d09b"},
        Md5Case{"euro_gives_its_low_byte", "€", "\xAC", "20a7f30fb9f8e145422b66b3d4f4da70"},
        Md5Case{"surrogates_give_their_low_bytes", "😀", std::string("\x3D\x00", 2),
                "c151c5fa0f424dbf71e349896c45ec16"},
        Md5Case{"letter_without_gbk_form", "x\xC3\xBFy", "x\xFFy", "27814c59bc765fc4e173e60d00639651"},
        Md5Case{"hangul_without_gbk_form", "가", std::string("\x00", 1), "93b885adfe0da089cdf634904fd59f71"},
        Md5Case{"55_bytes_one_block", Repeat("中", 27) + "a", Repeat("\xD6\xD0", 27) + "a",
                "28f684ba0c92f3116bbe0026dbc8338b"},
        Md5Case{"56_bytes_two_blocks", Repeat("中", 28), Repeat("\xD6\xD0", 28), "03f3cb779c64f34063223a756fa04975"},
        Md5Case{"64_bytes_two_blocks", Repeat("中", 32), Repeat("\xD6\xD0", 32), "91de7ac150a17ed190dac31d098890d5"},
        Md5Case{"120_bytes_three_blocks", Repeat("a", 120), Repeat("a", 120), "5f61c0ccad4cac44c75ff505e1f1e537"}),
    [](const ::testing::TestParamInfo<Md5Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarvenix
