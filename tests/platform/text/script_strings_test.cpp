/*
 * Checks the script string functions on UTF-8 text. Lengths and positions count characters, not
 * bytes, and positions start at 1, with 0 from InStr meaning not found. Out-of-range arguments
 * divide into two groups: a length beyond the end is cut short quietly, while a start below 1 or a
 * negative length throws ScriptError.
 */
#include <gtest/gtest.h>

#include "platform/text/script.h"

namespace tarvenix {
namespace {

TEST(Trim, RemovesBlanksOnly) {
  EXPECT_EQ(Trim("  ab c  "), "ab c");
  EXPECT_EQ(Trim("\tab\r\n"), "\tab\r\n");
  EXPECT_EQ(Trim("　中　"), "　中　");  // the ideographic space is not a blank
  EXPECT_EQ(Trim("   "), "");
  EXPECT_EQ(LTrim("  a "), "a ");
  EXPECT_EQ(RTrim("  a "), "  a");
}

// "北京ab·市" mixes three-byte, one-byte and two-byte UTF-8 characters.
constexpr const char* kMixed = "北京ab·市";

// The positions are 北 1, 京 2, a 3, b 4, · 5 and 市 6, although the text takes 13 bytes.
TEST(CharacterCounting, LenLeftRightMid) {
  EXPECT_EQ(Len(kMixed), 6);
  EXPECT_EQ(Len(""), 0);
  // The emoji counts as one character, not as the two units it takes in UTF-16.
  EXPECT_EQ(Len("😀x"), 2);
  EXPECT_EQ(Left(kMixed, 3), "北京a");
  EXPECT_EQ(Left(kMixed, 0), "");
  EXPECT_EQ(Left(kMixed, 99), kMixed);
  EXPECT_EQ(Right(kMixed, 2), "·市");
  EXPECT_EQ(Right(kMixed, 99), kMixed);
  EXPECT_EQ(Mid(kMixed, 2, 3), "京ab");
  EXPECT_EQ(Mid(kMixed, 5), "·市");
  // A start just past the last character gives empty text and does not throw.
  EXPECT_EQ(Mid(kMixed, 7), "");
  EXPECT_EQ(Mid(kMixed, 6, 10), "市");
  EXPECT_EQ(Mid(kMixed, 1, 0), "");
}

TEST(CharacterCounting, InvalidArgumentsThrow) {
  EXPECT_THROW(Mid("abc", 0), ScriptError);
  EXPECT_THROW(Mid("abc", 0, 1), ScriptError);
  EXPECT_THROW(Mid("abc", 1, -1), ScriptError);
  EXPECT_THROW(Left("abc", -1), ScriptError);
  EXPECT_THROW(Right("abc", -1), ScriptError);
  EXPECT_THROW(InStr(0, "abc", "a"), ScriptError);
}

TEST(InStr, CountsCharacterPositions) {
  EXPECT_EQ(InStr(kMixed, "ab"), 3);
  EXPECT_EQ(InStr(kMixed, "市"), 6);
  EXPECT_EQ(InStr(kMixed, "北"), 1);
  EXPECT_EQ(InStr(kMixed, "x"), 0);
  EXPECT_EQ(InStr("a,b,c", ","), 2);
  // The search starts at the third character, but the result is still counted from the start of
  // the text.
  EXPECT_EQ(InStr(3, "a,b,c", ","), 4);
  EXPECT_EQ(InStr(2, "中中中", "中"), 2);
  EXPECT_EQ(InStr(4, "中中中", "中"), 0);
  EXPECT_EQ(InStr("abc", ""), 1);
  EXPECT_EQ(InStr(2, "abc", ""), 2);
  // Empty text is tested before an empty search text, which would otherwise be found at position
  // 1.
  EXPECT_EQ(InStr("", ""), 0);
  EXPECT_EQ(InStr("ABC", "b"), 0);  // binary comparison
}

TEST(Case, ChangesAsciiLettersOnly) {
  EXPECT_EQ(LCase("AbC中Ｄ"), "abc中Ｄ");
  EXPECT_EQ(UCase("abc中ｄ"), "ABC中ｄ");
}

TEST(Replace, ReplacesEveryOccurrence) {
  EXPECT_EQ(Replace("a'b''c", "'", "''"), "a''b''''c");
  EXPECT_EQ(Replace("中文中", "中", "zh"), "zh文zh");
  // Matches are taken from the left without overlap: the first two letters become b and the third
  // is left over.
  EXPECT_EQ(Replace("aaa", "aa", "b"), "ba");
  EXPECT_EQ(Replace("abc", "", "x"), "abc");
  EXPECT_EQ(Replace("abc", "b", ""), "ac");
}

TEST(Split, KeepsEmptyParts) {
  EXPECT_EQ(Split("a,,b", ","), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_EQ(Split("1.2.3.4.5", "."), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
  EXPECT_EQ(Split("a<br>b", "<br>"), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(Split(",", ","), (std::vector<std::string>{"", ""}));
  // Empty text gives no parts at all, not one empty part, so callers cannot count on a first
  // element.
  EXPECT_TRUE(Split("", ",").empty());
  EXPECT_EQ(Split("abc", ""), (std::vector<std::string>{"abc"}));
}

TEST(Characters, SplitsIntoUtf8Sequences) {
  EXPECT_EQ(Characters("a中·😀"), (std::vector<std::string_view>{"a", "中", "·", "😀"}));
  // A stray byte is a character of its own, not swallowed with its neighbour.
  EXPECT_EQ(Characters("\xE4x"), (std::vector<std::string_view>{"\xE4", "x"}));
}

}  // namespace
}  // namespace tarvenix
