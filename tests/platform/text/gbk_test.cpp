#include "platform/text/gbk.h"

#include <gtest/gtest.h>

#include "platform/text/variant.h"

namespace tarvenix {
namespace {

struct RoundTrip {
  const char* utf8;
  std::string gbk;
};

void PrintTo(const RoundTrip& c, std::ostream* os) { *os << '"' << c.utf8 << '"'; }

class GbkRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(GbkRoundTrip, ConvertsBothWays) {
  const RoundTrip& c = GetParam();
  EXPECT_EQ(Utf8ToGbk(c.utf8), c.gbk);
  EXPECT_EQ(Utf8ToGbkLossy(c.utf8), c.gbk);
  EXPECT_EQ(GbkToUtf8(c.gbk), c.utf8);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, GbkRoundTrip,
    ::testing::Values(RoundTrip{"", ""}, RoundTrip{"plain ascii 123", "plain ascii 123"},
                      RoundTrip{"中文", "\xD6\xD0\xCE\xC4"},
                      RoundTrip{"分类信息网·首页", "\xB7\xD6\xC0\xE0\xD0\xC5\xCF\xA2\xCD\xF8\xA1\xA4\xCA\xD7\xD2\xB3"},
                      // Both lie outside GB2312's table and occur in the pages.
                      RoundTrip{"·", "\xA1\xA4"}, RoundTrip{"ⅹ", "\xA2\xAA"},
                      // Code page 936 writes the euro sign as the single byte 0x80.
                      RoundTrip{"€5", "\x80" "5"},
                      RoundTrip{"a中b", "a\xD6\xD0" "b"}, RoundTrip{"ＡＢ１", "\xA3\xC1\xA3\xC2\xA3\xB1"}));

TEST(Gbk, CharacterOutsideGbkBecomesReferenceOrQuestionMark) {
  EXPECT_EQ(Utf8ToGbk("a😀b"), "a&#128512;b");
  EXPECT_EQ(Utf8ToGbkLossy("a😀b"), "a?b");
  // Korean is not in GBK either; a BMP character gives its decimal code.
  EXPECT_EQ(Utf8ToGbk("한"), "&#54620;");
}

// A body grows by appends of pieces of every shape: long ASCII runs that
// cross eight-byte steps, Chinese, characters that turn into references
// several times their size.
TEST(Gbk, AppendingGivesWhatConvertingGives) {
  std::string long_text;
  for (int i = 0; i < 300; ++i) long_text += "<td width=\"25%\">" + std::to_string(i) + "中文😀한</td>\r\n";
  const std::string pieces[] = {"", "a", "plain markup of more than eight bytes", "中", "12345678中", "1234567中文",
                                "😀😀😀😀", "a\xFF" "b", "\xE4\xB8", long_text};
  std::string body = "head ";
  std::string expected = "head ";
  for (const std::string& piece : pieces) {
    AppendUtf8AsGbk(body, piece);
    expected += Utf8ToGbk(piece);
    EXPECT_EQ(body, expected) << piece.substr(0, 40);
  }
  EXPECT_EQ(GbkToUtf8(Utf8ToGbk(long_text)).size(), long_text.size() + 300 * (std::string("&#128512;&#54620;").size() - 7));
}

// Long texts are converted a step at a time: the forms that grow the most
// fill whole steps, and a character cut by a step's end at any of its bytes
// (or a bad sequence there) converts as in a short text.
TEST(Gbk, LongTextsConvertAsTheirPiecesDo) {
  const auto times = [](std::string_view s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
  };
  EXPECT_EQ(Utf8ToGbk(times("\u07FF", 3000)), times("&#2047;", 3000));  // seven bytes for two
  EXPECT_EQ(Utf8ToGbk(times("\U0010FFFF", 1000)), times("&#1114111;", 1000));
  EXPECT_EQ(Utf8ToGbk(times("\xFF", 3000)), times("?", 3000));
  const std::string pieces[] = {"中", "😀", "한", "\u07FF", "\xE4\xB8", "\xBF\xBF\xBF\xBF\xBF", "a"};
  for (const std::string& piece : pieces) {
    for (int lead = 1000; lead < 1030; ++lead) {
      const std::string ascii(static_cast<std::size_t>(lead), 'x');
      const std::string text = ascii + times(piece, 600);
      EXPECT_EQ(Utf8ToGbk(text), ascii + times(Utf8ToGbk(piece), 600)) << lead << " " << piece;
      EXPECT_EQ(Utf8ToGbkLossy(text), ascii + times(Utf8ToGbkLossy(piece), 600)) << lead << " " << piece;
    }
  }
}

TEST(Gbk, InvalidUtf8BecomesQuestionMark) {
  EXPECT_EQ(Utf8ToGbk("a\xFF" "b"), "a?b");
  EXPECT_EQ(Utf8ToGbk("\xE4\xB8"), "??");  // truncated sequence
  EXPECT_EQ(Utf8ToGbk("\xC0\xAF"), "??");  // overlong "/"
  EXPECT_EQ(Utf8ToGbk("\xE0\x80\xAF"), "???");  // overlong in three bytes
  EXPECT_EQ(Utf8ToGbk("\xED\xA0\x80"), "???");  // a surrogate
  EXPECT_EQ(Utf8ToGbk("\xE4\xB8\xAD\xE4\xB8"), "\xD6\xD0??");  // whole, then cut short
}

TEST(Gbk, InvalidGbkBecomesReplacementCharacter) {
  const std::string fffd = "\xEF\xBF\xBD";
  // A lone lead byte at the end: no read beyond the input.
  EXPECT_EQ(GbkToUtf8(std::string_view("ab\xD6", 3)), "ab" + fffd);
  // A lead byte followed by a byte that cannot trail keeps that byte.
  EXPECT_EQ(GbkToUtf8("\xD6 1"), fffd + " 1");
  EXPECT_EQ(GbkToUtf8("\xD6\x7F"), fffd + "\x7F");
  EXPECT_EQ(GbkToUtf8("\xFF"), fffd);
  // A well-formed pair in the user-defined area is one unknown character.
  EXPECT_EQ(GbkToUtf8("\xAA\xA1" "x"), fffd + "x");
  // A slice cut in the middle of a character does not read past its end.
  const std::string whole = "\xD6\xD0\xCE\xC4";
  EXPECT_EQ(GbkToUtf8(std::string_view(whole).substr(0, 3)), "中" + fffd);
}

TEST(Gbk, EveryTwoByteCodeSurvivesTheRoundTrip) {
  int mapped = 0;
  for (int lead = 0x81; lead <= 0xFE; ++lead) {
    for (int trail = 0x40; trail <= 0xFE; ++trail) {
      if (trail == 0x7F) continue;
      const std::string gbk{static_cast<char>(lead), static_cast<char>(trail)};
      const std::string utf8 = GbkToUtf8(gbk);
      if (utf8 == "\xEF\xBF\xBD") continue;
      ++mapped;
      ASSERT_EQ(Utf8ToGbk(utf8), gbk) << std::hex << lead << trail;
    }
  }
  EXPECT_GT(mapped, 21000);
}

TEST(Asc, GivesTheSignedCodePage936Code) {
  struct Case {
    const char* character;
    int16_t code;
  };
  const Case cases[] = {
      {"a", 97}, {"A", 65}, {"\x01", 1}, {"中", -10544}, {"文字", static_cast<int16_t>(0xCEC4)},
      {"·", static_cast<int16_t>(0xA1A4)}, {"€", 128}, {"😀", 63}, {"\xFF", 63},
  };
  for (const Case& c : cases) EXPECT_EQ(Asc(c.character), c.code) << c.character;
  EXPECT_THROW(Asc(""), ScriptError);
}

TEST(Gbk, HasDoubleByteCharacter) {
  EXPECT_FALSE(HasDoubleByteCharacter(""));
  EXPECT_FALSE(HasDoubleByteCharacter("user_01"));
  EXPECT_FALSE(HasDoubleByteCharacter("€"));   // one byte in code page 936
  EXPECT_FALSE(HasDoubleByteCharacter("😀"));  // not in the code page: counts as one byte
  EXPECT_TRUE(HasDoubleByteCharacter("abc中"));
  EXPECT_TRUE(HasDoubleByteCharacter("Ａ"));  // full-width letter
}

}  // namespace
}  // namespace tarvenix
