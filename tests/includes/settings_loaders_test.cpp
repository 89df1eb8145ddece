// The config and mail loaders: the row with the highest id into the page,
// the line of blanks, and what an empty table or a lone loader does.
#include <gtest/gtest.h>

#include "includes/connection_fragments.h"
#include "includes/settings_loaders.h"
#include "runtime/page.h"
#include "runtime/registry.h"
#include "support/site_fixture.h"

namespace tarvenix {
namespace {

class ShowsSettings : public Page {
 public:
  using Page::Page;
  // The connection fragment runs first because the loader reads from the database through it. The
  // "[" is written between the two, so a body of just "[" shows that the page got past conn and
  // stopped in the loader.
  void AspClassInit() override {
    fragment::conn(*this);
    Response.Write("[");
    fragment::config(*this);
    const SiteSettings& s = settings;
    // A sample of text, list and number fields, joined by "|" so that a value loaded into the
    // wrong field shows up in the comparison.
    Response.Write(s.title + "|" + s.web + "|" + s.leixing[1] + "|" + s.leixing[9] + "|" + std::to_string(s.z_hb) +
                   "|" + std::to_string(s.jf_hb) + "|" + std::to_string(s.g_d) + "|" + NumberText(s.vipje) + "|" +
                   std::to_string(s.huiyuanxx) + "]");
  }
};
TARVENIX_PAGE("test_shows_settings", ShowsSettings);

class ShowsMail : public Page {
 public:
  using Page::Page;
  // Same order as above: connection, marker, loader, then the loaded values.
  void AspClassInit() override {
    fragment::conn(*this);
    Response.Write("[");
    fragment::mail(*this);
    const MailSettings& m = mailSettings;
    Response.Write(m.mailsmtp + "|" + m.mailname + "|" + m.mailform + "]");
  }
};
TARVENIX_PAGE("test_shows_mail", ShowsMail);

// What both loaders write into the page as they run. It shows up between the "[" and the first
// value.
constexpr std::string_view kBlankLine = "                    \r\n";

using SettingsLoaders = testing::SiteTest;

TEST_F(SettingsLoaders, ConfigLoadsTheFreshSitesRowAndWritesTheBlankLine) {
  EXPECT_EQ(Get("/test_shows_settings.asp").Send().body,
            "[" + std::string(kBlankLine) + "澄岭信息网|http://localhost/|出售|其它|10|100|10|100|10]");
  EXPECT_EQ(ErrorLog(), "");
}

// The row with id 1 is changed last, so a loader that took the latest change, or whichever row the
// database returned first, could pick the old title.
TEST_F(SettingsLoaders, HighestIdWinsWhicheverRowWasChanged) {
  // A temporary copy allows a second row with a new id without listing the table's columns.
  Db().Execute("CREATE TEMP TABLE newer AS SELECT * FROM config");
  Db().Execute("UPDATE newer SET id = 2, title = '新站'");
  Db().Execute("INSERT INTO config SELECT * FROM newer");
  Db().Execute("UPDATE config SET title = '改过的旧站' WHERE id = 1");
  const std::string body = Get("/test_shows_settings.asp").Send().body;
  // Compares the body up to the first "|", which is the blank line and the title.
  EXPECT_EQ(body.substr(0, body.find('|')), "[" + std::string(kBlankLine) + "新站");
}

// Neither the blank line nor the closing bracket appears: the loader fails before it writes
// anything, and the rest of the page does not run.
TEST_F(SettingsLoaders, EmptyConfigStopsThePageAtTheLoaderWithOneLogLine) {
  Db().Execute("DELETE FROM config");
  EXPECT_EQ(Get("/test_shows_settings.asp").Send().body, "[");
  const auto entries = ErrorLogEntries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].rfind("\\test_shows_settings: AspClassInit   ", 0), 0u) << entries[0];
}

// Two columns are changed and the third keeps the value of the fresh site, so all three are seen
// to come from the row.
TEST_F(SettingsLoaders, MailLoadsItsRow) {
  Db().Execute("UPDATE mail SET mailsmtp = 'smtp.example.com', mailname = 'site@example.com'");
  EXPECT_EQ(Get("/test_shows_mail.asp").Send().body,
            "[" + std::string(kBlankLine) + "smtp.example.com|site@example.com|webmaster@localhost]");
}

TEST_F(SettingsLoaders, EmptyMailTableStopsThePage) {
  Db().Execute("DELETE FROM mail");
  EXPECT_EQ(Get("/test_shows_mail.asp").Send().body, "[");
  EXPECT_EQ(ErrorLogEntries().size(), 1u);
}

// Called directly, a loader has no conn before it, so it fails at once with an empty body. Each
// failure is logged under the loader's own name, in the order of the requests.
TEST_F(SettingsLoaders, LoadersAsPagesOfTheirOwnHaveNoConnection) {
  EXPECT_EQ(Get("/config.asp").Send().body, "");
  EXPECT_EQ(Get("/mail.asp").Send().body, "");
  const auto entries = ErrorLogEntries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].rfind("\\config: AspClassInit   ", 0), 0u) << entries[0];
  EXPECT_EQ(entries[1].rfind("\\mail: AspClassInit   ", 0), 0u) << entries[1];
}

}  // namespace
}  // namespace tarvenix
