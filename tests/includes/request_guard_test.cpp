// The request guard: which query strings it turns away, its answer, its
// SqlIn row, and the address lock.
#include <gtest/gtest.h>

#include <ostream>

#include <regex>

#include "includes/request_guard.h"
#include "platform/db/recordset.h"
#include "platform/text/script.h"
#include "support/site_fixture.h"

namespace tarvenix {
namespace {

// ---- The scan on its own ----

struct ScanCase {
  // Becomes the test's name suffix through the lambda at the end of the suite, so it holds
  // letters, digits and underscores and is unique within the suite.
  const char* name;
  // Query items as already decoded name and value pairs. Their order matters, since the first item
  // that hits is the one reported.
  std::vector<std::pair<std::string, std::string>> items;
  const char* key;   // nullptr: passes
  // The word as the list spells it, in lower case, whatever case the value had. Compared when key
  // is set.
  const char* word;
  // googletest finds this by argument lookup and prints the case's name; without it a failure
  // would show the struct as raw bytes.
  friend void PrintTo(const ScanCase& c, std::ostream* os) { *os << c.name; }
};

class GuardScan : public ::testing::TestWithParam<ScanCase> {};

// The first argument stands for the raw query and has to be non-empty for the scan to run; its
// text plays no part here. The third names the one item whose value is left unscanned, and the
// case with "KEY" shows that this name is matched without regard to letter case.
TEST_P(GuardScan, FindsTheFirstKeyThenTheFirstWord) {
  const ScanCase& c = GetParam();
  auto hit = FindGuardHit("x", c.items, "key");
  // Passing cases end here, because the null key and word below cannot be compared with strings.
  if (c.key == nullptr) {
    EXPECT_FALSE(hit.has_value());
    return;
  }
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->key, c.key);
  EXPECT_EQ(hit->word, c.word);
}

// Two orders are pinned. Within one value the list's order decides: "select;" reports ";" although
// "select" stands first in the text. Between items the query's order decides: b=mid is reported
// before c='. "chart char" shows that a match rejected inside a longer word does not end the
// search for that word.
INSTANTIATE_TEST_SUITE_P(
    Cases, GuardScan,
    ::testing::Values(
        ScanCase{"plain_number", {{"id", "25"}}, nullptr, nullptr},
        ScanCase{"words_in_list_order", {{"q", "select;"}}, "q", ";"},
        ScanCase{"and_inside_brand_passes", {{"q", "Brand"}}, nullptr, nullptr},
        ScanCase{"count_inside_account_passes", {{"q", "account"}}, nullptr, nullptr},
        ScanCase{"mid_inside_pyramid_passes", {{"q", "pyramid"}}, nullptr, nullptr},
        ScanCase{"chr_and_char_inside_chart_pass", {{"q", "chart"}}, nullptr, nullptr},
        ScanCase{"a_whole_word_after_a_word_inside_one", {{"q", "chart char"}}, "q", "char"},
        ScanCase{"mixed_case", {{"q", "SeLeCt"}}, "q", "select"},
        ScanCase{"key_names_not_scanned", {{"select", "1"}, {"delete*", "ok"}}, nullptr, nullptr},
        ScanCase{"first_key_wins", {{"a", "ok"}, {"b", "mid"}, {"c", "'"}}, "b", "mid"},
        ScanCase{"free_text_key_not_scanned", {{"KEY", "iPhone(港版)'"}, {"class1", "1 and 1=1"}}, "class1", "and"},
        ScanCase{"full_width_forms_pass", {{"q", "＇；（）＊％"}}, nullptr, nullptr},
        ScanCase{"chinese_with_apostrophe", {{"name", "张'三"}}, "name", "'"}),
    [](const auto& info) { return std::string(info.param.name); });

// The words of letters match as whole words: names, keywords and ids that
// hold one inside pass; what SQL is written with is still refused.
struct WordCase {
  const char* value;
  const char* word;  // nullptr: passes
};

TEST(GuardWords, MatchAsWholeWordsAndTheCharactersAnywhere) {
  const WordCase cases[] = {
      {"chris", nullptr},       {"andy", nullptr},         {"candy", nullptr},
      {"richard", nullptr},     {"amanda", nullptr},       {"android手机", nullptr},
      {"Android 4.4", nullptr}, {"top_mid", nullptr},      {"mid_top", nullptr},
      {"brand new", nullptr},   {"discount", nullptr},     {"updates", nullptr},
      {"selected", nullptr},    {"execute", nullptr},      {"grandmaster", nullptr},
      {"ad2mid", nullptr},      {"小米and华为", "and"},    {"1 and 1=1", "and"},
      {"1 AND 1=1", "and"},     {"x\tand\t1", "and"},    {"1/**/and/**/1", "and"},
      {"exec master", "exec"},  {"select name from", "select"},
      {"delete", "delete"},     {"update xinxi", "update"}, {"count", "count"},
      {"char", "char"},         {"chr", "chr"},            {"mid", "mid"},
      {"truncate xinxi", "truncate"}, {"declare @s", "declare"}, {"a.insert", "insert"},
      {"1'", "'"},              {"1;", ";"},               {"iPhone(港版)", "("},
      {"a)", ")"},              {"a*", "*"},               {"50%", "%"},
  };
  for (const WordCase& c : cases) {
    // Without a third argument there is no free-text item, so "q" is scanned in full.
    const auto hit = FindGuardHit("q", {{"q", c.value}});
    if (c.word == nullptr) {
      // The message reads the word only if there is a hit, since it is evaluated just when the
      // expectation fails and must not dereference an empty optional.
      EXPECT_FALSE(hit.has_value()) << c.value << ": " << (hit ? hit->word : "");
    } else {
      ASSERT_TRUE(hit.has_value()) << c.value;
      EXPECT_EQ(hit->word, c.word) << c.value;
    }
  }
}

// The same words exist twice, as one string joined by "|" and as an array. The order is part of
// the contract because it decides which word a refusal names, so a word added to one has to go to
// the same place in the other.
TEST(GuardWords, AreTheSplitListInItsOrder) {
  const auto split = Split(kGuardWordList, "|");
  // Has to stop the test on a mismatch, or the loop would index past the end of the shorter list.
  ASSERT_EQ(split.size(), kGuardWords.size());
  for (std::size_t i = 0; i < split.size(); ++i) EXPECT_EQ(split[i], kGuardWords[i]);
}

// The raw query string gates the scan: the item holds an apostrophe, yet nothing is found when the
// raw text is empty.
TEST(GuardWords, EmptyRawQueryIsNotScanned) {
  EXPECT_FALSE(FindGuardHit("", {{"q", "'"}}).has_value());
}

// ---- The guard in a page ----

class RequestGuard : public testing::SiteTest {
 protected:
  // The refusal with its time replaced by "TIME".
  static std::string WithoutTime(const std::string& body) {
    // Matches the label and the full date and time format, so a time written in another format is
    // not replaced and the comparison with the expected body fails. Static, so the expression is
    // compiled once.
    static const std::regex kTime(R"(操作时间：\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}<br>)");
    return std::regex_replace(body, kTime, "操作时间：TIME<br>");
  }
  // Builds the expected body for a GET refusal. Key and value go in as given, so the caller passes
  // them HTML-escaped. The doubled backslashes put a literal \n into the script, where JavaScript
  // reads it as the line break.
  static std::string Refusal(std::string_view address, std::string_view page, std::string_view key,
                             std::string_view value) {
    return std::string(
               "<Script Language=JavaScript>alert('SQL防注入系统提示你↓\\n\\n请不要在参数中包含非法字符尝试注入！');"
               "</Script>非法操作！系统做了如下记录↓<br>操作ＩＰ：") +
           std::string(address) + "<br>操作时间：TIME<br>操作页面：" + std::string(page) +
           "<br>提交方式：ＧＥＴ<br>提交参数：" + std::string(key) + "<br>提交数据：" + std::string(value);
  }
  // The expected body for a locked address. The contact goes in unescaped, so this fits values
  // that need no escaping in a script string.
  static std::string LockAlert(std::string_view qq) {
    return "<Script Language=JavaScript>alert('SQL防注入系统提示你↓\\n\\n你的Ip已经被本系统自动锁定！\\n\\n"
           "如想访问本站请和QQ：" +
           std::string(qq) + "联系！');</Script>";
  }
  // Writes the row straight to the table, as if an earlier refusal had been recorded and then
  // flagged, without sending a request. The doubled quote in the SQL stores the value 1'. A
  // kill_ip of 0 would give a row that locks nobody.
  void Lock(std::string_view address, int kill_ip = 1) {
    Db().Execute(
        "INSERT INTO SqlIn (Sqlin_IP, SqlIn_Web, SqlIn_FS, SqlIn_CS, SqlIn_SJ, Kill_ip) "
        "VALUES (?, '/index.asp', 'GET', 'id', '1''', ?)",
        {std::string(address), kill_ip});
  }
  // Counts rows from Lock() as well as those the guard stored, so tests that use both have to add
  // them up.
  int64_t Rows() { return Count("SELECT COUNT(*) FROM SqlIn"); }
};

struct RefusalCase {
  const char* name;
  // Still percent-encoded, as it would stand in the address line; the other fields hold decoded
  // text.
  const char* raw_query;
  const char* key;           // SqlIn_CS
  const char* stored_value;  // SqlIn_SJ: as received
  const char* echoed_key;    // in the answer: HTML-escaped
  const char* echoed_value;
  friend void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }
};

// Joins the site fixture, with its database and page calls, to the parameter interface.
// WithParamInterface is used because TestWithParam would bring in a second ::testing::Test base.
class GuardRefusal : public RequestGuard, public ::testing::WithParamInterface<RefusalCase> {};

// Key and value take two forms: the table keeps the decoded text, while the page shows it escaped
// for HTML. For %3Cb%3E=( the row holds <b> and the answer &lt;b&gt;.
TEST_P(GuardRefusal, AnswersTheRecordAndStoresOneRow) {
  const RefusalCase& c = GetParam();
  auto r = Get("/conn.asp").RawQuery(c.raw_query).RemoteAddress("10.1.2.3").Send();
  EXPECT_EQ(WithoutTime(r.body), Refusal("10.1.2.3", "/conn.asp", c.echoed_key, c.echoed_value));

  // Stops here unless there is exactly one row, since the recordset below reads the first row
  // without looking for others.
  ASSERT_EQ(Rows(), 1);
  Recordset row;
  row.Open("SELECT * FROM SqlIn", Db());
  EXPECT_EQ(row("Sqlin_IP").Text(), "10.1.2.3");
  EXPECT_EQ(row("SqlIn_Web").Text(), "/conn.asp");
  EXPECT_EQ(row("SqlIn_FS").Text(), "GET");
  EXPECT_EQ(row("SqlIn_CS").Text(), c.key);
  EXPECT_EQ(row("SqlIn_SJ").Text(), c.stored_value);
  // Recording alone leaves the flag at 0; the lock needs a non-zero one.
  EXPECT_EQ(row("Kill_ip").Integer(), 0);
  EXPECT_FALSE(row("SqlIn_TIME").IsBlank());
  // A refusal is an ordinary answer and leaves no line in the error log.
  EXPECT_EQ(ErrorLog(), "");
}

// The scan sees decoded values: 50%25 becomes "50%" and hits "%", while the percent signs of
// %D5%C5, the GBK bytes of 张, are no hit. A repeated key is joined with a comma and a blank before
// the scan, so a=x&a=y; is stored as "x, y;". In "a=account&b=1%27" the first item passes and the
// scan moves on to b.
INSTANTIATE_TEST_SUITE_P(
    Cases, GuardRefusal,
    ::testing::Values(
        RefusalCase{"apostrophe", "id=1%27", "id", "1'", "id", "1'"},
        RefusalCase{"semicolon", "id=1;2", "id", "1;2", "id", "1;2"},
        RefusalCase{"whole_word", "q=1+AnD+1%3D1", "q", "1 AnD 1=1", "q", "1 AnD 1=1"},
        RefusalCase{"mixed_case", "q=SeLeCt", "q", "SeLeCt", "q", "SeLeCt"},
        RefusalCase{"percent_after_decoding", "q=50%25", "q", "50%", "q", "50%"},
        RefusalCase{"second_key", "page=2&keyword=char", "keyword", "char", "keyword", "char"},
        RefusalCase{"first_of_two_keys", "a=select&b=1%27", "a", "select", "a", "select"},
        RefusalCase{"after_a_key_that_passes", "a=account&b=1%27", "b", "1'", "b", "1'"},
        RefusalCase{"repeated_key_joined", "a=x&a=y;", "a", "x, y;", "a", "x, y;"},
        RefusalCase{"gbk_value", "name=%D5%C5%27%C8%FD", "name", "张'三", "name", "张'三"},
        RefusalCase{"markup_is_escaped", "q=%3Cscript%3Ealert(1)%3C/script%3E", "q", "<script>alert(1)</script>", "q", "&lt;script&gt;alert(1)&lt;/script&gt;"},
        RefusalCase{"key_is_escaped", "%3Cb%3E=(", "<b>", "(", "&lt;b&gt;", "("}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty body means the guard let the request through, as /conn.asp writes nothing of its own
// here. The row count at the end shows that none of the requests was recorded either.
TEST_F(RequestGuard, PassesWhatItDoesNotScan) {
  // A clean value, a word in a key, a word in a posted field, an empty query.
  EXPECT_EQ(Get("/conn.asp").RawQuery("id=25").Send().body, "");
  EXPECT_EQ(Get("/conn.asp").RawQuery("select=1").Send().body, "");
  EXPECT_EQ(Post("/conn.asp").Form("memo", "drop table; select *").Send().body, "");
  EXPECT_EQ(Get("/conn.asp").Send().body, "");
  EXPECT_EQ(Get("/conn.asp").Header("Cookie", "q=select").Send().body, "");
  EXPECT_EQ(Rows(), 0);
}

// Both requests come from the fixture's default address, so the second would get the alert if
// storing a row were enough to lock.
TEST_F(RequestGuard, NewRowDoesNotLockItsAddress) {
  Get("/conn.asp").RawQuery("id=1%27").Send();
  ASSERT_EQ(Rows(), 1);
  EXPECT_EQ(Get("/conn.asp").RawQuery("id=1").Send().body, "");
}

// The lock does not depend on the query: the first request has none, and the second has one that
// passes the scan.
TEST_F(RequestGuard, LockedAddressGetsTheAlertWithOrWithoutAQuery) {
  Lock("10.9.9.9");
  EXPECT_EQ(Get("/conn.asp").RemoteAddress("10.9.9.9").Send().body, LockAlert(testing::kGuardContactQQ));
  EXPECT_EQ(Get("/conn1.asp").RawQuery("id=3").RemoteAddress("10.9.9.9").Send().body,
            LockAlert(testing::kGuardContactQQ));
  // Another address is not locked by it.
  EXPECT_EQ(Get("/conn.asp").RemoteAddress("10.9.9.8").Send().body, "");
  // Just the row from Lock(): a request turned away by the lock is not recorded.
  EXPECT_EQ(Rows(), 1);
}

// The flag is tested for being non-zero, not for being 1 or positive.
TEST_F(RequestGuard, AnyNonZeroFlagLocks) {
  Lock("10.9.9.9", -1);
  EXPECT_EQ(Get("/conn.asp").RemoteAddress("10.9.9.9").Send().body, LockAlert(testing::kGuardContactQQ));
}

// The lock belongs to the address and holds while at least one of its rows is flagged.
TEST_F(RequestGuard, UnlockingLiftsTheLockOnlyWhenNoOtherRowLocks) {
  Lock("10.9.9.9");
  Lock("10.9.9.9");
  // Clears the older of the two rows, so the newer one still locks.
  Db().Execute("UPDATE SqlIn SET Kill_ip = 0 WHERE id = (SELECT MIN(id) FROM SqlIn)");
  EXPECT_EQ(Get("/conn.asp").RemoteAddress("10.9.9.9").Send().body, LockAlert(testing::kGuardContactQQ));
  Db().Execute("UPDATE SqlIn SET Kill_ip = 0");
  EXPECT_EQ(Get("/conn.asp").RemoteAddress("10.9.9.9").Send().body, "");
}

// A locked address that sends a refused query gets the refusal, not the alert, and the attempt is
// recorded: one row from Lock() plus the new one makes two.
TEST_F(RequestGuard, ScanComesBeforeTheLock) {
  Lock("10.9.9.9");
  auto r = Get("/conn.asp").RawQuery("id=1;").RemoteAddress("10.9.9.9").Send();
  EXPECT_EQ(WithoutTime(r.body), Refusal("10.9.9.9", "/conn.asp", "id", "1;"));
  EXPECT_EQ(Rows(), 2);
}

TEST_F(RequestGuard, LockAlertNamesTheInstallationsContactEscapedForTheScript) {
  SetInstallation("GuardContactQQ", "123'456");
  Lock("127.0.0.1");
  const std::string body = Get("/SqlIn.asp").Send().body;
  // The contact stands inside a quoted script string. A bare apostrophe would end that string
  // early, so it has to arrive as \x27.
  EXPECT_NE(body.find("如想访问本站请和QQ：123\\x27456联系！');</Script>"), std::string::npos) << body;
}

// The stored value is the apostrophe and 254 of the 300 characters, 255 characters in all. The
// request is still refused as usual; only the record is shortened.
TEST_F(RequestGuard, StoresAtMostTheFirstCharactersOfALongValue) {
  // 300 Chinese characters and an apostrophe: cut by characters, not bytes.
  std::string raw = "q=%27";
  std::string expected = "'";
  // The comma operator keeps both appends in the loop body: the query gets all 300 characters, the
  // expected text stops growing after the 254th.
  for (int i = 0; i < 300; ++i) raw += "%D5%C5", expected += i < 254 ? "张" : "";
  auto r = Get("/conn.asp").RawQuery(raw).Send();
  EXPECT_NE(r.body.find("非法操作！"), std::string::npos);
  EXPECT_EQ(Scalar("SELECT SqlIn_SJ FROM SqlIn").Text(), expected);
}

// The limit applies to storing, not to refusing: all 14 requests get the refusal, and the last
// four leave no row.
TEST_F(RequestGuard, StoresTenRowsAMinuteForOneAddressAndStillRefusesTheRest) {
  for (int i = 0; i < 14; ++i) {
    auto r = Get("/conn.asp").RawQuery("id=1%27").RemoteAddress("10.1.1.1").Send();
    EXPECT_NE(r.body.find("非法操作！"), std::string::npos) << i;
  }
  EXPECT_EQ(Rows(), 10);
  // Another address has its own count.
  Get("/conn.asp").RawQuery("id=1%27").RemoteAddress("10.1.1.2").Send();
  EXPECT_EQ(Count("SELECT COUNT(*) FROM SqlIn WHERE Sqlin_IP = '10.1.1.2'"), 1);
}

TEST_F(RequestGuard, BehindATrustedProxyRecordsAndLocksTheVisitor) {
  SetInstallation("TrustedProxies", "10.0.0.1");
  Get("/conn.asp").RawQuery("id=1%27").RemoteAddress("10.0.0.1").Header("X-Forwarded-For", "203.0.113.7").Send();
  EXPECT_EQ(Scalar("SELECT Sqlin_IP FROM SqlIn").Text(), "203.0.113.7");
  Lock("203.0.113.7");
  EXPECT_EQ(Get("/conn.asp").RemoteAddress("10.0.0.1").Header("X-Forwarded-For", "203.0.113.7").Send().body,
            LockAlert(testing::kGuardContactQQ));
  EXPECT_EQ(Get("/conn.asp").RemoteAddress("10.0.0.1").Header("X-Forwarded-For", "203.0.113.8").Send().body, "");
}

// The query passes the scan, so it is the lock lookup that needs the table. Its failure ends the
// page with an empty body and one log line.
TEST_F(RequestGuard, MissingTableIsABodyFailureOfTheCarryingPage) {
  Db().Execute("DROP TABLE SqlIn");
  auto r = Get("/conn.asp").RawQuery("id=1").Send();
  EXPECT_EQ(r.body, "");
  const auto entries = ErrorLogEntries();
  ASSERT_EQ(entries.size(), 1u);
  // rfind with position 0 tests for a prefix. The line names the page that was asked for, conn,
  // and the step that failed; the rest is left open.
  EXPECT_EQ(entries[0].rfind("\\conn: AspClassInit   ", 0), 0u) << entries[0];
}

}  // namespace
}  // namespace tarvenix
