// The notice row's cells, case by case, from stored values to HTML.
#include <gtest/gtest.h>

#include "pages/browse/notice_row.h"
#include "platform/text/script.h"

namespace tarvenix::browse {
namespace {

// Checks the functions that turn one notice's stored values into the HTML of its list row. Each is
// called directly with Variants, without a page or a database, and its whole output is compared,
// so a changed attribute or blank fails a test. The type names and the current time are passed in
// as arguments, which keeps the results independent of the installation and the clock. Tables of
// cases cover the ordinary values, and single checks cover Null, empty text, wrong kinds and
// throws.
SiteSettings DeliveredTypeNames() {
  SiteSettings s;
  const char* names[] = {"", "出售", "求购", "出租", "求租", "求职", "招聘", "交友", "婚介", "其它"};
  // The type number is the index, so slot 0 stays unset and the loop starts at 1.
  for (int i = 1; i <= 9; ++i) s.leixing[i] = names[i];
  return s;
}

struct TypeCase {
  Variant leixing;
  std::string expected;
};

TEST(NoticeRowCells, TypeLabelHasItsOwnColourAndBrackets) {
  const SiteSettings s = DeliveredTypeNames();
  // 0 and Null match no type of their own and take the label of type 9, name and colour included.
  const TypeCase cases[] = {
      {1, R"(<font color="#800000">[出售]</font>)"}, {2, R"(<font color="#D000D0">[求购]</font>)"},
      {3, R"(<font color="#008000">[出租]</font>)"}, {4, R"(<font color="#D000D0">[求租]</font>)"},
      {5, R"(<font color="#db0000">[求职]</font>)"}, {6, R"(<font color="#db0000">[招聘]</font>)"},
      {7, R"(<font color="#db0000">[交友]</font>)"}, {8, R"(<font color="#db0000">[婚介]</font>)"},
      {9, R"(<font color="#D000D0">[其它]</font>)"}, {0, R"(<font color="#D000D0">[其它]</font>)"},
      {Variant::Null(), R"(<font color="#D000D0">[其它]</font>)"},
  };
  for (const TypeCase& c : cases) EXPECT_EQ(TypeLabel(c.leixing, s), c.expected) << c.leixing.Text();
}

TEST(NoticeRowCells, TypeLabelFromSettingsIsEscaped) {
  SiteSettings s = DeliveredTypeNames();
  s.leixing[2] = "<b>求购</b>";
  // The name is escaped before it goes between the brackets; the font tag around it stays markup.
  EXPECT_EQ(TypeLabel(2, s), R"(<font color="#D000D0">[&lt;b&gt;求购&lt;/b&gt;]</font>)");
}

struct TitleCase {
  std::string name;
  Variant a, b, c;
  std::string expected_title;
  std::string expected_pins;
};

TEST(NoticeRowCells, PropsColourTheTitleAndPinDaysShowAsDigits) {
  const std::string jsq = R"(<img src="images/num/jsq.gif" border="0">)";
  auto digit = [](char d) { return std::string("<img src=\"images/num/") + d + ".gif\" border=\"0\">"; };
  // With "0", 0, 0 the title stays bare. One value that differs from zero is enough for the font
  // tag, even when the colour is still "0", which then gives #0. An empty pin text is not the same
  // as 0: it brings both the tag and the marker, but no digit.
  const TitleCase cases[] = {
      {"no prop", "0", 0, 0, "旧书", ""},
      {"colour only", "ff0000", 0, 0, R"(<font color="#ff0000">旧书</font>)", ""},
      {"pin only", "0", 3, 0, R"(<font color="#0">旧书</font>)", jsq + digit('3')},
      {"picture prop only", "0", 0, 1, R"(<font color="#0">旧书</font>)", ""},
      {"two-digit pin", "0033cc", 10, 1, R"(<font color="#0033cc">旧书</font>)", jsq + digit('1') + digit('0')},
      {"pin text with blanks", "0", " 12 ", 0, R"(<font color="#0">旧书</font>)", jsq + digit('1') + digit('2')},
      {"empty pin text shows the marker alone", "0", "", 0, R"(<font color="#0">旧书</font>)", jsq},
  };
  for (const TitleCase& c : cases) {
    EXPECT_EQ(TitleText("旧书", c.a, c.b, c.c), c.expected_title) << c.name;
    EXPECT_EQ(PinDigits(c.b), c.expected_pins) << c.name;
  }
}

TEST(NoticeRowCells, TitleIsCutToTwentyCharactersThenEscaped) {
  const std::string twenty = "一二三四五六七八九十一二三四五六七八九十";
  // The limit counts characters, not bytes: 25 characters come back as the first 20.
  EXPECT_EQ(TitleText(twenty + "多出五个字", "0", 0, 0), twenty);
  EXPECT_EQ(TitleText("短标题", "0", 0, 0), "短标题");
  // The escaped form is 22 characters long, so cutting after escaping would lose its end.
  EXPECT_EQ(TitleText("a<b>&\"c", "0", 0, 0), "a&lt;b&gt;&amp;&quot;c");
  // A colour can only be six hex digits, but what is stored is escaped.
  EXPECT_EQ(TitleText("t", "\"><x", 0, 0), R"(<font color="#&quot;&gt;&lt;x">t</font>)");
}

TEST(NoticeRowCells, PictureIconForAStoredFileNameOnly) {
  const std::string icon = R"(<img src="images/num/pic.gif" border="0">)";
  // Text that is no number counts as a file name. A number gives the icon when it is 1, while 0, 2
  // and Null give nothing.
  EXPECT_EQ(PictureIcon("20240503101010.jpg"), icon);
  EXPECT_EQ(PictureIcon(""), icon);  // no number either
  EXPECT_EQ(PictureIcon(1), icon);
  EXPECT_EQ(PictureIcon("0"), "");
  EXPECT_EQ(PictureIcon("2"), "");
  EXPECT_EQ(PictureIcon(Variant::Null()), "");
}

TEST(NoticeRowCells, LinkOpensTheDetailPageWithTheContactAndDayAsTooltip) {
  // The quotes in the name are escaped because they would otherwise end the title attribute. Month
  // and day lose their leading zeros: 05-03 becomes 5月3日.
  EXPECT_EQ(TitleLinkStart(12, "王 \"小\" <明>", "2024-05-03 09:07:02"),
            "<a target=\"_blank\" href=xinfo.asp?dick=12 title=\"王 &quot;小&quot; &lt;明&gt;发布于5月3日\">");
  EXPECT_THROW(TitleLinkStart(12, "王", "not a date"), ScriptError);
}

struct LinkCase {
  Variant id, name;
  std::string expected_href, expected_title;
};

// Ids and names of every kind give the same text as their text forms
// would: only plain letters and digits stay as they are in the link.
TEST(NoticeRowCells, LinkEncodesWhatIsNoPlainIdAndEscapesTheName) {
  // A blank becomes +, the minus sign becomes %2D, and the two Chinese characters become their GBK
  // bytes, two for each. The name is only escaped, not percent-encoded, since it stands in the
  // tooltip.
  const LinkCase cases[] = {
      {12, "王", "12", "王"},
      {"ab12", 7, "ab12", "7"},
      {-3, 2.5, "%2D3", "2.5"},
      {"a b", "A&B", "a+b", "A&amp;B"},
      {"编号", Variant::Null(), "%B1%E0%BA%C5", ""},
      {"", "", "", ""},
  };
  for (const LinkCase& c : cases)
    EXPECT_EQ(TitleLinkStart(c.id, c.name, "2024-12-31 23:59:59"),
              "<a target=\"_blank\" href=xinfo.asp?dick=" + c.expected_href + " title=\"" + c.expected_title +
                  "发布于12月31日\">")
        << c.expected_href;
}

TEST(NoticeRowCells, CellsOfValuesThatAreNoTexts) {
  // The last argument replaces the limit of 20: the number's text 1234567 is cut to 123.
  EXPECT_EQ(TitleText(1234567, 12, 0, 0, 3), R"(<font color="#12">123</font>)");
  EXPECT_EQ(TitleText(Variant::Null(), "0", "0", 0), "");
  EXPECT_THROW(TitleText("旧书", "0", 0, 0, -1), ScriptError);
  EXPECT_EQ(ViewsAndReplies("<1>", 2.5), "&lt;1&gt;/2.5");
  EXPECT_EQ(TypeLabel("3", DeliveredTypeNames()), R"(<font color="#008000">[出租]</font>)");
  // 3.5 is not rounded to a neighbouring type but falls to the label for other types.
  EXPECT_EQ(TypeLabel(3.5, DeliveredTypeNames()), R"(<font color="#D000D0">[其它]</font>)");
}

TEST(NoticeRowCells, PriceViewsAndDeal) {
  EXPECT_EQ(PriceText(0.0), "面 议");
  EXPECT_EQ(PriceText(1500.0), "1500");
  EXPECT_EQ(PriceText(12.5), "12.5");
  // An empty text is treated like a price of 0, whereas Null leaves the cell empty.
  EXPECT_EQ(PriceText(""), "面 议");
  EXPECT_EQ(PriceText(Variant::Null()), "");
  EXPECT_EQ(ViewsAndReplies(35, 2), "35/2");
  EXPECT_EQ(DealText(1), R"(<font color="#db0000">完成</font>)");
  EXPECT_EQ(DealText(0), R"(<font color="#0066FF">未完</font>)");
  EXPECT_EQ(DealText(2), "");
  EXPECT_EQ(DealText(Variant::Null()), "");
}

struct ValidityCase {
  std::string expiry;
  std::string expected;
};

TEST(NoticeRowCells, ValidityCountsCalendarDaysWhateverTheHour) {
  const DateTime now{2024, 5, 3, 18, 0, 0};
  // Differences are taken between dates, not hours. From 3 May 18:00, 4 May 00:00 is one day
  // although only six hours away, and 3 May 23:59:59 is zero days and so expired. 1 to 90 days
  // show the number; from 91 on the notice counts as unlimited. Text that is no date reads as
  // expired and does not throw.
  const ValidityCase cases[] = {
      {"2024-08-02 00:00:01", "无限期"},  // 91 days
      {"2027-01-27 18:00:00", "无限期"},  // posted with 999 days
      {"2024-08-01 23:59:59", "剩90天"},
      {"2024-05-04 00:00:00", "剩1天"},
      {"2024-05-10 07:00:00", "剩7天"},
      {"2024-05-03 23:59:59", "已失效"},
      {"2024-05-03 00:00:00", "已失效"},
      {"2024-05-02 12:00:00", "已失效"},
      {"no date", "已失效"},
  };
  for (const ValidityCase& c : cases)
    EXPECT_EQ(ValidityText(c.expiry, now), "<font color=\"#414141\">" + c.expected + "</font>") << c.expiry;
  EXPECT_EQ(ValidityText(Variant::Null(), now), R"(<font color="#414141">已失效</font>)");
}

}  // namespace
}  // namespace tarvenix::browse
