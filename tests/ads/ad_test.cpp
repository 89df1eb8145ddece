// The advertisement script ads/ad and the click-through ads/openad: what a
// slot receives for each state of an advertisement, what is counted, and
// that stored values cannot break the served script.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/text/script.h"
#include "tests/ads/ads_fixture.h"

namespace tarvenix {
namespace {

using testing::AdRow;
using testing::PageResult;

// The whole answer is compared with this, including the line break that opens each script.
constexpr std::string_view kNotFound = "\r\ndocument.write('<! -- 没有找到您要浏览的广告 -->');";

bool Has(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

// Counts from the day of the run, so stop dates in the tests do not go stale; a negative number
// gives a past day.
std::string DayText(int days_from_today) { return DateAdd("d", days_from_today, Today()).Text(); }

class AdScriptPage : public testing::AdsTest {
 protected:
  PageResult Script(std::string_view adid) { return Get("/ads/ad.asp").Query("adid", adid).Send(); }
};

TEST_F(AdScriptPage, APictureAdvertisementIsWrittenWithItsClickThroughLinkAndCountsAView) {
  InsertAd({});
  const PageResult r = Script("ad1");
  EXPECT_EQ(r.status, 200);
  // InsertAd({}) supplies the id, picture, size and text seen here, so a changed default in the
  // fixture changes this expected script too.
  EXPECT_EQ(r.body,
            "\r\ndocument.write('<a href=\"http://localhost:80/ads/openad.asp?adid=ad1\" target=_blank><img "
            "src=\"http://img.example.cn/a.gif\" border=0 width=\"468\" height=\"60\" "
            "style=\"max-width:100%;height:auto\" alt=\"好店\" align=top></a>')");
  EXPECT_FALSE(r.Header("Expires").empty());
  EXPECT_EQ(Views("ad1"), 1);
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(AdScriptPage, TheIdIsFoundInOtherLetterCaseAndTheLinkKeepsTheRequestedSpelling) {
  InsertAd({});
  const PageResult r = Script("AD1");
  // The row is found whatever the letter case, but the link repeats the id as the request wrote
  // it; the click-through page ignores case as well, so the link still works.
  EXPECT_NE(r.body.find("openad.asp?adid=AD1\""), std::string::npos) << r.body;
  EXPECT_EQ(Views("ad1"), 1);
}

TEST_F(AdScriptPage, AnUnknownOrMissingIdGetsTheNotFoundLineAndChangesNothing) {
  InsertAd({});
  EXPECT_EQ(Script("nosuch").body, kNotFound);
  // A request with no adid at all must get the same line as one with an unknown id.
  EXPECT_EQ(Get("/ads/ad.asp").Send().body, kNotFound);
  EXPECT_EQ(Views("ad1"), 0);
}

TEST_F(AdScriptPage, TheModuleAddressFollowsThePublicAddressOrTheRequestedFolder) {
  // The address has a query string after .swf, and the advertisement must still be written as a
  // Flash movie.
  InsertAd({.ADSrc = "http://img.example.cn/a.swf?x=1"});
  InsertAd({.ADID = "pic"});
  // A Flash movie has no click-through link.
  EXPECT_EQ(Script("ad1").body,
            "\r\ndocument.write('<EMBED src=\"http://img.example.cn/a.swf?x=1\" quality=high WIDTH=\"468\" "
            "HEIGHT=\"60\" TYPE=\"application/x-shockwave-flash\" "
            "PLUGINSPAGE=\"http://www.macromedia.com/go/getflashplayer\"></EMBED>')");
  // Without a configured public address the folder is taken from the request, in its own spelling:
  // /ADS/AD.ASP leads to /ADS/openad.asp.
  EXPECT_NE(Get("/ADS/AD.ASP").Query("adid", "pic").Send().body.find("\"http://localhost:80/ADS/openad.asp?adid=pic\""),
            std::string::npos);
  // The configured address ends in a slash, and the expected link has just one slash before "ads".
  SetInstallation("SitePublicAddress", "http://www.example.cn/");
  EXPECT_NE(Script("pic").body.find("\"http://www.example.cn/ads/openad.asp?adid=pic\""), std::string::npos);
}

struct StopCase {
  const char* name;
  // Its ADStopDate may be "day" followed by a number of days from today, which the test turns into
  // a real date.
  AdRow row;
  bool drawn;
  friend void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }
};

class AdStopRule : public AdScriptPage, public ::testing::WithParamInterface<StopCase> {};

TEST_P(AdStopRule, AStoppedAdvertisementWritesNothingButItsViewIsCounted) {
  const StopCase& c = GetParam();
  // The parameter is const and shared, so the date is filled in on a copy.
  AdRow row = c.row;
  // "day-1" leaves "-1" after the first three characters, which gives yesterday. Working this out
  // while the test runs, and not when the case table is built, keeps the date close to the page's
  // own clock.
  if (row.ADStopDate.rfind("day", 0) == 0) row.ADStopDate = DayText(std::stoi(row.ADStopDate.substr(3)));
  InsertAd(row);
  const std::string body = Script("ad1").body;
  if (c.drawn) {
    EXPECT_EQ(body.rfind("\r\ndocument.write('<a href=", 0), 0u) << body;
  } else {
    EXPECT_EQ(body, "\r\n");
  }
  // The view is added whether or not anything was drawn, so a stopped advertisement's count goes
  // on growing.
  EXPECT_EQ(Views("ad1"), row.ADViews + 1);
}

// A limit stops the advertisement only once it is passed: 5 views against 5 are drawn, 6 are not,
// and a limit of 0 means none. A date stops it as soon as it is reached, so today at midnight
// already counts as over. Kind 11 lies just past the last known kind, 10, and is treated like a
// stopped one.
INSTANTIATE_TEST_SUITE_P(
    Limits, AdStopRule,
    ::testing::Values(StopCase{"ViewsAtTheLimit", {.ADViews = 5, .ADStopViews = 5}, true},
                      StopCase{"ViewsOverTheLimit", {.ADViews = 6, .ADStopViews = 5}, false},
                      StopCase{"NoViewLimit", {.ADViews = 100000, .ADStopViews = 0}, true},
                      StopCase{"HitsAtTheLimit", {.ADHits = 3, .ADStopHits = 3}, true},
                      StopCase{"HitsOverTheLimit", {.ADHits = 4, .ADStopHits = 3}, false},
                      StopCase{"StopDateYesterday", {.ADStopDate = "day-1"}, false},
                      StopCase{"StopDateTodayAtMidnight", {.ADStopDate = "day0"}, false},
                      StopCase{"StopDateTomorrow", {.ADStopDate = "day1"}, true},
                      StopCase{"KindOutOfRange", {.ADType = 11}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdScriptPage, EachKindIsServedInOnePieceAndOnlyTheDialogBoxKeepsItsLineBreak) {
  for (int kind = 1; kind <= 10; ++kind) {
    SCOPED_TRACE(kind);
    // InsertAd gives each row the same id unless told otherwise, so the row of the previous kind
    // has to go first.
    Db().Execute("DELETE FROM ad");
    InsertAd({.ADType = kind});
    const std::string body = Script("ad1").body;
    ASSERT_EQ(body.rfind("\r\n", 0), 0u);
    // Each answer opens with a line break; it is cut off so that the search below sees only breaks
    // inside the script.
    const std::string script = body.substr(2);
    EXPECT_FALSE(script.empty());
    // Checks both directions at once: kind 7 must hold a line break and the others must not.
    EXPECT_EQ(script.find("\r\n") != std::string::npos, kind == 7) << script;
  }
  Db().Execute("DELETE FROM ad");
  InsertAd({.ADType = 9, .ADSrc = "http://pop.example.cn/", .ADWidth = 300, .ADHeight = 200});
  EXPECT_EQ(Script("ad1").body,
            "\r\nwindow.open('http://pop.example.cn/','DGBANNER7_ad1','width=300,height=200,scrollbars=yes,resizable=yes')");
}

TEST_F(AdScriptPage, FloatingKindsChooseTheLayerByTheFeatureNotTheBrowsersName) {
  for (int kind : {3, 4}) {
    SCOPED_TRACE(kind);
    Db().Execute("DELETE FROM ad");
    InsertAd({.ADType = kind});
    const std::string script = Script("ad1").body;
    EXPECT_EQ(script.find("navigator.appName"), std::string::npos) << script;
    // The script asks whether document.layers exists, so a browser is served by what it can do,
    // and the div is written in the else branch.
    const auto test = script.find("if (document.layers){document.write('<layer id=");
    const auto positioned = script.find("else{document.write('<div id=");
    ASSERT_NE(test, std::string::npos) << script;
    EXPECT_GT(positioned, test) << script;
  }
}

// Only a picture written into the page's slot is scaled to the slot's
// width; in a box a kind draws itself (the fading kind's is zero wide until
// its script moves it) the same rule would make the picture vanish.
TEST_F(AdScriptPage, OnlyThePictureInThePagesSlotIsScaledToItsWidth) {
  // Kinds 6 to 9 are left out because they open a window or a dialog and are covered by tests of
  // their own.
  for (int kind : {1, 2, 3, 4, 5, 10}) {
    SCOPED_TRACE(kind);
    Db().Execute("DELETE FROM ad");
    InsertAd({.ADType = kind, .ADWidth = 300, .ADHeight = 200});
    const std::string script = Script("ad1").body;
    // The fixed size is required of all these kinds, so the missing max-width below cannot come
    // from a missing picture.
    EXPECT_TRUE(Has(script, "width=\"300\" height=\"200\"")) << script;
    EXPECT_EQ(Has(script, "max-width"), kind == 1) << script;
  }
}

TEST_F(AdScriptPage, TheWebDialogOpensASizedWindowWhereTheBrowserHasNoModalDialog) {
  InsertAd({.ADType = 6, .ADSrc = "http://pop.example.cn/", .ADWidth = 300, .ADHeight = 200});
  // The script tests for showModalDialog before calling it, as a browser without it would stop
  // there with an error. The other branch opens the same address in a window of the same size.
  EXPECT_EQ(Script("ad1").body,
            "\r\nif(window.showModalDialog){window.showModalDialog('http://pop.example.cn/','','dialogWidth:300px;"
            "dialogHeight:200px;scroll:no;status:no;help:no');}else{window.open('http://pop.example.cn/','DGBANNER7_ad1',"
            "'width=300,height=200,scrollbars=yes,resizable=yes');}");
}

// Two popup ads on one page each open a window of their own: the window is
// named after the ad (letter case ignored, as the ad is looked up), and an
// id's other characters stand as "_" and two hex digits, so that no two ads
// share a window and none can end the script string.
TEST_F(AdScriptPage, EachPopupAdOpensAWindowNamedAfterTheAd) {
  struct Case {
    const char* adid;
    int64_t kind;
    const char* window;
  };
  // "Top_9" becomes "top_5F9": lower case first, then the underscore as its hex code 5F. The
  // underscore has to be written out too, or the id "a_20b" would share a window with "a b", whose
  // blank becomes "_20".
  const Case cases[] = {
      {"pop6", 6, "DGBANNER7_pop6"},     {"pop9", 9, "DGBANNER7_pop9"},
      {"Top_9", 9, "DGBANNER7_top_5F9"}, {"top-9", 9, "DGBANNER7_top_2D9"},
      {"a.b", 9, "DGBANNER7_a_2Eb"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.adid);
    Db().Execute("DELETE FROM ad");
    InsertAd({.ADID = c.adid, .ADType = c.kind, .ADSrc = "http://pop.example.cn/", .ADWidth = 300, .ADHeight = 200});
    const std::string script = Script(c.adid).body;
    EXPECT_TRUE(Has(script, "window.open('http://pop.example.cn/','" + std::string(c.window) + "','width=300"))
        << script;
    // With the quotes around it this matches only the bare name, which would make all popups share
    // one window.
    EXPECT_FALSE(Has(script, "'DGBANNER7'")) << script;
  }
}

TEST_F(AdScriptPage, StoredValuesCannotEndTheScriptStringOrTheScript) {
  // The quote in the stored address would close the string and let alert(1) run; written as \x27
  // it stays part of the address.
  InsertAd({.ADID = "k8", .ADType = 8, .ADSrc = "x');alert(1)//"});
  InsertAd({.ADID = "k1", .ADSrc = "a.gif'</script><script>alert(2)</script>", .ADAlt = "say \"hi\" \\ now"});
  // Kind 7 shows its text in a dialog, so tags, quote and line break are all put in to see each of
  // them escaped.
  InsertAd({.ADID = "k7", .ADType = 7, .ADSrc = "<b>it's</b>\r\nnew line"});
  const std::string k8 = Script("k8").body;
  EXPECT_EQ(k8.find("x');alert"), std::string::npos) << k8;
  EXPECT_EQ(k8.rfind("\r\nwindow.open('x\\x27);alert(1)//','_blank');", 0), 0u) << k8;
  const std::string k1 = Script("k1").body;
  // Each of these pieces could end the string, the attribute or the script element around it, so
  // none may appear as it was stored.
  for (const char* raw : {"'</script>", "</script>", "\"hi\"", " \\ "}) EXPECT_EQ(k1.find(raw), std::string::npos) << raw;
  // In the last check below, the search from position 2 skips the break that opens the answer, and
  // the 4 added steps over the quote, bracket, semicolon and blank that come before kind 7's own
  // break.
  const std::string k7 = Script("k7").body;
  EXPECT_EQ(k7.find("it's"), std::string::npos) << k7;
  EXPECT_NE(k7.find("\\x3Cb\\x3Eit\\x27s\\x3C/b\\x3E\\x0D\\x0Anew line"), std::string::npos) << k7;
  // The stored line break is escaped: the served script keeps only the one
  // line break of kind 7's two lines.
  EXPECT_EQ(k7.find("\r\n", 2), k7.find("'); \r\n") + 4);
}

TEST_F(AdScriptPage, AnIdHoldingAGuardWordGetsTheGuardAndCountsNothing) {
  InsertAd({.ADID = "band1"});
  // The id asked for starts with that of a real row, so a view counted by mistake would have a row
  // to land on.
  const PageResult r = Script("band1' and '1");
  EXPECT_NE(r.body.find("SQL防注入系统提示你"), std::string::npos);
  EXPECT_EQ(Views("band1"), 0);
  // The refused request leaves one row in SqlIn that names the parameter it came in.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM SqlIn WHERE SqlIn_CS = 'adid'"), 1);
}

class ClickThrough : public testing::AdsTest {
 protected:
  PageResult Click(std::string_view adid) { return Get("/ads/openad.asp").Query("adid", adid).Send(); }
};

TEST_F(ClickThrough, CountsTheClickAndGoesToTheStoredLink) {
  InsertAd({.ADLink = "http://shop.example.cn/p?a=1&b=2"});
  // A stopped advertisement still counts its clicks.
  InsertAd({.ADID = "old", .ADHits = 9, .ADStopHits = 1, .ADStopDate = "2000-01-01 00:00:00"});
  // Asked for in capitals although the row is "ad1": clicks find the advertisement in any letter
  // case, as views do.
  const PageResult r = Click("AD1");
  EXPECT_EQ(r.status, 302);
  EXPECT_EQ(r.location, "http://shop.example.cn/p?a=1&b=2");
  EXPECT_EQ(Hits("ad1"), 1);
  EXPECT_EQ(Click("old").location, "http://shop.example.cn/");
  // 9 clicks are over the limit of 1 and the stop date is long past, yet the click still makes it
  // 10 and the visitor still reaches the link.
  EXPECT_EQ(Hits("old"), 10);
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(ClickThrough, WithoutALinkOrARowItGoesToTheSiteRoot) {
  InsertAd({.ADLink = ""});
  EXPECT_EQ(Click("ad1").location, "http://localhost");
  // An empty link changes only where the visitor goes; the row was found, so the click counts.
  EXPECT_EQ(Hits("ad1"), 1);
  for (const char* adid : {"nosuch", ""}) {
    const PageResult r = Click(adid);
    EXPECT_EQ(r.status, 302);
    EXPECT_EQ(r.location, "http://localhost");
  }
  EXPECT_EQ(Get("/ads/openad.asp").Send().location, "http://localhost");
  // Still 1: requests for an unknown, empty or absent id do not touch the existing row.
  EXPECT_EQ(Hits("ad1"), 1);
  SetInstallation("SitePublicAddress", "http://www.example.cn/");
  // A configured public address replaces the request's own host as the place to go, and is used as
  // it is, closing slash included.
  EXPECT_EQ(Click("nosuch").location, "http://www.example.cn/");
}

TEST_F(ClickThrough, AnIdHoldingAGuardWordIsRefusedUncounted) {
  InsertAd({.ADID = "band1"});
  const PageResult r = Click("band1;");
  // The guard's page comes with 200 in place of the redirect, so the visitor is not sent on.
  EXPECT_EQ(r.status, 200);
  EXPECT_NE(r.body.find("SQL防注入系统提示你"), std::string::npos);
  EXPECT_EQ(Hits("band1"), 0);
}

TEST_F(ClickThrough, ConcurrentViewsAndClicksFromOneAddressCountOnce) {
  InsertAd({});
  // Goes through a real server so that requests overlap; calls made one after another could not
  // show two threads both taking the same visitor for a first one.
  testing::LiveServer server(host(), 8);
  constexpr int kClients = 16;
  constexpr int kEach = 10;
  std::atomic<int> answered{0};
  std::vector<std::thread> clients;
  for (int t = 0; t < kClients; ++t) {
    // The threads use the server, the counter and the fixture by reference, so all of them must be
    // joined before the test returns.
    clients.emplace_back([&] {
      for (int i = 0; i < kEach; ++i) {
        if (Get("/ads/ad.asp").Query("adid", "ad1").SendOverHttp(server).status == 200) ++answered;
        if (Get("/ads/openad.asp").Query("adid", "ad1").SendOverHttp(server).status == 302) ++answered;
      }
    });
  }
  for (std::thread& client : clients) client.join();
  // 16 clients with 10 rounds of 2 requests make 320 answers, so the counts of 1 below come from
  // requests that were all served.
  EXPECT_EQ(answered, 2 * kClients * kEach);
  // Every client is 127.0.0.1.
  EXPECT_EQ(Views("ad1"), 1);
  EXPECT_EQ(Hits("ad1"), 1);
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(AdScriptPage, WithoutItsDatabaseEachPublicPageAnswersEmptyAndLogsOnce) {
  // The -wal and -shm files are SQLite's companions to the database and go with it, so that
  // nothing of the old data is left behind.
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(DatabaseFile().string() + suffix);
  int logged = 0;
  for (const char* page : {"ad", "openad"}) {
    SCOPED_TRACE(page);
    const PageResult r = Get(std::string("/ads/") + page + ".asp").Query("adid", "ad1").Send();
    // Even the click-through answers 200 here and not 302, since it has no database to read a link
    // from.
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "");
    // The expected size grows by one a page, so a page that logs twice or not at all is caught at
    // once. The check is an ASSERT because the next line reads the last entry, which must exist.
    ASSERT_EQ(ErrorLogEntries().size(), static_cast<size_t>(++logged));
    EXPECT_EQ(ErrorLogEntries().back().rfind(std::string("\\ads\\") + page + ": AspClassInit   ", 0), 0u);
  }
  // SQLite can create a missing file when it opens one; the pages must not leave a new, empty
  // database in place of the lost one.
  EXPECT_FALSE(std::filesystem::exists(DatabaseFile()));
}

}  // namespace
}  // namespace tarvenix
