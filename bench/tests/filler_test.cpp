// The filler on a tiny site: the rows it promises are there, they fit the
// schema, the file is sound, and the same seed makes the same site.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "bench/tool/post_requests.h"
#include "bench/tool/site_check.h"
#include "bench/tool/site_filler.h"
#include "platform/db/connection.h"
#include "schema/site_database.h"

namespace tarvenix::bench {
namespace {
namespace fs = std::filesystem;

// Gives each test a folder of its own under the system's temporary directory, where it may fill
// several sites side by side. The folder is removed before and after the test, so no test sees
// another's database.
class TinySite : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test runs going on at the same time apart, and the test name keeps the
    // tests of one process apart.
    folder_ = fs::temp_directory_path() / ("tarvenix_fill_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids are reused, so a run that was killed before TearDown may have left a folder of
    // this very name.
    fs::remove_all(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  // `name` becomes a subfolder of the test's folder, so one test can hold sites with different
  // seeds. The counts are small to keep a fill quick, and the tests below repeat them as literals:
  // change both together.
  FillOptions Options(const std::string& name, uint64_t seed = 7) const {
    FillOptions options;
    options.root = folder_ / name;
    options.skeleton = TARVENIX_SOURCE_DIR "/site";
    options.notices = 300;
    options.members = 40;
    options.seed = seed;
    return options;
  }

  // Every row of the tables the filler writes, as text, in key order.
  static std::string Dump(const fs::path& root) {
    Connection conn;
    conn.Open(DatabaseFileOf(root).string());
    std::ostringstream out;
    // ORDER BY 1 sorts by the first column, so two dumps can be compared as plain strings whatever
    // order the rows would be scanned in.
    for (const char* table : {"[user]", "xinxi", "hf", "shoucang", "gonggao", "gbook"}) {
      // The member password hash has a fresh salt each time.
      const std::string sql = std::string("SELECT * FROM ") + table + " ORDER BY 1";
      sqlite3_stmt* stmt = conn.Prepare(sql, {});
      while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
          if (std::string_view(sqlite3_column_name(stmt, i)) == "password") continue;
          const auto* text = sqlite3_column_text(stmt, i);
          // NULL is written as a word so that it differs from an empty string, and the bar keeps
          // neighbouring values apart: "1" and "23" do not read like "12" and "3".
          out << (text ? reinterpret_cast<const char*>(text) : "NULL") << '|';
        }
        out << '\n';
      }
      sqlite3_reset(stmt);
    }
    return out.str();
  }

  fs::path folder_;
};

// Compares two sources: the tallies FillSite returns and what ReadSiteRows then finds in the
// finished file.
TEST_F(TinySite, HoldsTheRowsItReports) {
  const FillOptions options = Options("site");
  const FillCounts counts = FillSite(options);
  const SiteRows rows = ReadSiteRows(DatabaseFileOf(options.root));

  EXPECT_EQ(rows.integrity, "ok");
  EXPECT_EQ(rows.notices, 300);
  EXPECT_EQ(rows.members, 40);
  EXPECT_EQ(rows.approved, counts.approved);
  EXPECT_EQ(rows.replies, counts.replies);
  EXPECT_EQ(rows.favourites, counts.favourites);
  // Options() names neither of these two figures; the filler settles them itself.
  EXPECT_EQ(rows.announcements, 60);
  EXPECT_EQ(rows.guestbook, 60);
  EXPECT_EQ(rows.reply_counts_off, 0);
  // Most notices are approved, some wait; some have replies, some members favourites.
  EXPECT_GT(rows.approved, 200);
  // Strictly below 300, so at least one notice has to be left waiting for approval.
  EXPECT_LT(rows.approved, 300);
  EXPECT_GT(rows.replies, 0);
  EXPECT_GT(rows.favourites, 0);
}

TEST_F(TinySite, IsASiteRootTheServerCanServe) {
  const FillOptions options = Options("site");
  FillSite(options);
  for (const char* path : {"css.CSS", "images", "uptupian", "DataBackup", "ads/JS"})
    EXPECT_TRUE(fs::exists(options.root / path)) << path;
  // The += on a path appends text without a separator, so this looks for a file beside the
  // database with ".filling" after its full name. None may remain once FillSite has returned.
  EXPECT_FALSE(fs::exists(fs::path(DatabaseFileOf(options.root)) += ".filling"));

  Connection conn;
  conn.Open(DatabaseFileOf(options.root).string());
  // WAL mode is stored in the database file, so this new connection sees what the filler left
  // behind.
  EXPECT_EQ(conn.Scalar("PRAGMA journal_mode").Text(), "wal");
  EXPECT_EQ(conn.Scalar("PRAGMA user_version").Integer(), kSiteSchemaVersion);
  // Notices use seeded categories and regions only, with the sub-category's own top category.
  EXPECT_EQ(conn.Scalar("SELECT COUNT(*) FROM xinxi x WHERE NOT EXISTS "
                        "(SELECT 1 FROM class2 c WHERE c.id = x.class2 AND c.class1 = x.class1)")
                .Integer(),
            0);
  // The ids are cast because the notice's region columns are compared as text. Matching both
  // columns on one row of `shi` also proves that the city belongs to the province.
  EXPECT_EQ(conn.Scalar("SELECT COUNT(*) FROM xinxi x WHERE NOT EXISTS "
                        "(SELECT 1 FROM shi s WHERE CAST(s.id AS TEXT) = x.shi AND CAST(s.sheng AS TEXT) = x.sheng)")
                .Integer(),
            0);
  // Titles fit the posting handler's 20 characters; newer ids are newer notices.
  EXPECT_EQ(conn.Scalar("SELECT COUNT(*) FROM xinxi WHERE length(biaoti) > 20 OR length(biaoti) = 0").Integer(), 0);
  // Compares direct neighbours only: a pair with a gap between its ids is not looked at, and equal
  // times pass.
  EXPECT_EQ(conn.Scalar("SELECT COUNT(*) FROM xinxi a JOIN xinxi b ON b.id = a.id + 1 WHERE b.fbsj < a.fbsj").Integer(),
            0);
  // Titles are Chinese text.
  EXPECT_EQ(conn.Scalar("SELECT COUNT(*) FROM xinxi WHERE length(biaoti) = length(CAST(biaoti AS BLOB))").Integer(), 0);
}

// The third site, with seed 8, shows that the seed matters; a filler that ignored it would still
// pass the first comparison.
TEST_F(TinySite, SameSeedSameRows) {
  const FillOptions first = Options("first"), second = Options("second"), other = Options("other", 8);
  FillSite(first);
  FillSite(second);
  FillSite(other);
  EXPECT_EQ(Dump(first.root), Dump(second.root));
  EXPECT_NE(Dump(first.root), Dump(other.root));
}

TEST_F(TinySite, RefusesToOverwriteUnlessAsked) {
  FillOptions options = Options("site");
  FillSite(options);
  // The first fill left a database at this root, and `replace` is still unset.
  EXPECT_ANY_THROW(FillSite(options));
  options.replace = true;
  // A count other than the first 300 tells the cases apart: 10 means the old rows are gone, 310
  // would mean rows were added to them.
  options.notices = 10;
  FillSite(options);
  EXPECT_EQ(ReadSiteRows(DatabaseFileOf(options.root)).notices, 10);
}

TEST_F(TinySite, PostingRequestsCarryASignedMemberAndEveryField) {
  const FillOptions options = Options("site");
  FillSite(options);
  PostOptions posts;
  posts.database = DatabaseFileOf(options.root);
  posts.secret = "bench-secret";
  posts.server_name = "127.0.0.1";
  posts.count = 50;
  std::ostringstream out;
  // The result is 40, the number of members, although 50 requests are written, as the line count
  // at the end confirms.
  EXPECT_EQ(WritePostRequests(posts, out), 40);

  std::istringstream lines(out.str());
  std::string line;
  int count = 0;
  while (std::getline(lines, line)) {
    ++count;
    const auto tab = line.find('\t');
    // A line is the cookie, a tab, then the body. ASSERT ends the test here, since without a tab
    // both parts would be the whole line and the later checks would mislead.
    ASSERT_NE(tab, std::string::npos);
    const std::string cookie = line.substr(0, tab), body = line.substr(tab + 1);
    // rfind with position 0 tries only the start of the string, so this is a prefix test.
    EXPECT_EQ(cookie.rfind("dick=username=", 0), 0u);
    // Encoded as the site encodes its own cookies.
    EXPECT_NE(cookie.find("&domain=127%2E0%2E0%2E1&sig="), std::string::npos);
    // The leading & makes sure a whole field name is matched, so "&name=" is not satisfied by the
    // tail of a longer name. Only class1, the first field, goes without it.
    for (const char* field : {"class1=", "&class2=", "&biaoti=", "&leixing=", "&jiage=", "&sheng=19", "&shi=",
                              "&memo=", "&name=", "&email=", "&dianhua=", "&days=", "&yzm=", "&yzm1="})
      EXPECT_NE(body.find(field), std::string::npos) << field;
  }
  EXPECT_EQ(count, 50);
}

}  // namespace
}  // namespace tarvenix::bench
