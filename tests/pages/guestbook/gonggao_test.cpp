// The announcement window: one item with its text turned into paragraphs,
// the list of all items numbered from the newest, "没有新闻" for what is
// not there, and an id that is no number reaching no statement.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "pages/guestbook/short_html_encode.h"
#include "support/site_fixture.h"

namespace tarvenix {
namespace {

// Checks the announcement window at two levels: ShortHtmlEncode is called directly with small
// texts, and gonggao.asp is requested over rows the tests insert. Without a usable id the page
// gives the list, with a number it gives one item, and with other text it gives neither and leaves
// an error log entry. AnnouncementMissing builds on AnnouncementWindow, so its table-driven cases
// insert rows through the same AddItem.
constexpr std::string_view kNoItem = "没有新闻";
constexpr std::string_view kClose = "关闭窗口";

bool Has(const std::string& body, std::string_view part) { return body.find(part) != std::string::npos; }

struct EncodeCase {
  const char* name;
  const char* text;
  const char* html;
  // GoogleTest finds this by argument lookup and prints the case's name in failures instead of the
  // struct's raw bytes.
  friend void PrintTo(const EncodeCase& c, std::ostream* os) { *os << c.name; }
};

class ShortEncode : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(ShortEncode, TurnsTextIntoParagraphs) {
  EXPECT_EQ(guestbook::ShortHtmlEncode(GetParam().text), GetParam().html);
}

// In the three_line_feeds case the first two feeds become the paragraph change and the third is
// left over as one <BR>. A carriage return adds nothing of its own, so "\r\n" counts as one break.
// Angle brackets are escaped while ampersands and quotes stay, which lets "&amp;" through without
// turning into "&amp;amp;".
INSTANTIATE_TEST_SUITE_P(Cases, ShortEncode,
                         ::testing::Values(EncodeCase{"blank_line", "a\r\n\r\nb", "a</P><P>b"},
                                           EncodeCase{"three_line_feeds", "a\n\n\nb", "a</P><P><BR>b"},
                                           EncodeCase{"one_break", "a\r\nb", "a<BR>b"},
                                           EncodeCase{"tag_as_text", "<b>x</b>", "&lt;b&gt;x&lt;/b&gt;"},
                                           EncodeCase{"entity_passes", "&amp; \"q\" 'a'", "&amp; \"q\" 'a'"}),
                         [](const ::testing::TestParamInfo<EncodeCase>& info) { return std::string(info.param.name); });

class AnnouncementWindow : public testing::SiteTest {
 protected:
  // Returns the new row's id, which callers need to ask for that item. Every row gets the same
  // data value, so the list order expected further down cannot come from the date.
  int64_t AddItem(std::string_view biaoti, std::string_view neirong = "内容", int leixing = 0) {
    Db().Execute("INSERT INTO gonggao (biaoti, neirong, te, data, leixing) VALUES (?, ?, 0, '2024-05-01 08:00:00', ?)",
                 {std::string(biaoti), std::string(neirong), leixing});
    return Db().LastInsertId();
  }
};

TEST_F(AnnouncementWindow, ItemShowsTitleDateAndParagraphs) {
  const int64_t id = AddItem("<i>通知</i>", "a\r\n\r\nb<script>", 1);
  // The blanks around the id are deliberate: a padded number still has to open the item and leave
  // the error log empty.
  const testing::PageResult r = Get("/gonggao.asp").Query("id", " " + std::to_string(id) + " ").Send();
  EXPECT_TRUE(Has(r.body, "<title>&lt;i&gt;通知&lt;/i&gt;</title>"));
  EXPECT_TRUE(Has(r.body, "a</P><P>b&lt;script&gt;"));
  EXPECT_TRUE(Has(r.body, "2024-05-01 08:00:00"));
  EXPECT_TRUE(Has(r.body, kClose));
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(AnnouncementWindow, ListNumbersFromTheNewest) {
  AddItem("甲");
  AddItem("乙");
  AddItem("丙");
  // An id of blanks alone counts as no id, so the answer is the list; the missing title element
  // confirms that no single item was shown.
  const std::string body = Get("/gonggao.asp").Query("id", "  ").Send().body;
  EXPECT_FALSE(Has(body, "<title>"));
  const std::size_t newest = body.find("丙");
  ASSERT_NE(newest, std::string::npos);
  EXPECT_LT(body.find("<font size=\"2\">1</font>"), newest);
  EXPECT_LT(newest, body.find("<font size=\"2\">2</font>"));
  // 甲 went in first of three, so it is numbered 3, while 丙, inserted last, is numbered 1.
  EXPECT_LT(body.find("<font size=\"2\">3</font>"), body.find("甲"));
  EXPECT_LT(body.find("乙"), body.find("甲"));
  EXPECT_TRUE(Has(body, "'offer','width=560,height=450"));
}

struct MissingCase {
  const char* name;
  bool with_item;
  const char* id;  // nullptr: no id
  // True where the id is refused: one log entry is expected and the "没有新闻" text must then be
  // absent. False expects the reverse.
  bool logged;
  friend void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.name; }
};

class AnnouncementMissing : public AnnouncementWindow, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(AnnouncementMissing, ShowsNoItemAndNoList) {
  const MissingCase& c = GetParam();
  if (c.with_item) AddItem("甲");
  testing::PageCall call = Get("/gonggao.asp");
  // A null id leaves the parameter out altogether, which is a different request from sending it
  // empty.
  if (c.id) call.Query("id", c.id);
  const std::string body = call.Send().body;
  EXPECT_FALSE(Has(body, "甲"));
  EXPECT_EQ(Has(body, kNoItem), !c.logged);
  EXPECT_TRUE(Has(body, "function closewindow()"));
  EXPECT_EQ(ErrorLogEntries().size(), c.logged ? 1u : 0u) << ErrorLog();
}

// "99" is a proper number without a row, so it gives the plain message and no log entry. "01" is
// refused although its value is 1. "1 or 1=1" would match every row if it became part of the
// condition, so 甲 staying out of the body shows that it did not.
INSTANTIATE_TEST_SUITE_P(Cases, AnnouncementMissing,
                         ::testing::Values(MissingCase{"empty_table_list", false, nullptr, false},
                                           MissingCase{"empty_table_item", false, "1", false},
                                           MissingCase{"unknown_id", true, "99", false},
                                           MissingCase{"letters", true, "abc", true},
                                           MissingCase{"always_true_condition", true, "1 or 1=1", true},
                                           MissingCase{"leading_zero", true, "01", true}),
                         [](const ::testing::TestParamInfo<MissingCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace tarvenix
