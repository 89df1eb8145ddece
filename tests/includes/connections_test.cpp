// conn, conn1, upconn, mdb and closedb: their answers with and without a
// database file, and closedb's own frame.
#include <gtest/gtest.h>

#include "includes/connection_fragments.h"
#include "runtime/page.h"
#include "runtime/registry.h"
#include "support/site_fixture.h"

namespace tarvenix {
namespace {

// A page as the site's pages begin: a connection fragment, then its own work.
template <void (*Fragment)(Page&)>
class PageAfter : public Page {
 public:
  using Page::Page;
  // The fragment has to run first, because the query below uses the connection it opens. When a
  // fragment ends the page or fails, the text is not written, and the tests for a missing database
  // rely on that.
  void AspClassInit() override {
    Fragment(*this);
    Response.Write("page body; rows in config: " + conn.Scalar("SELECT COUNT(*) FROM config").Text());
  }
};
using AfterConn = PageAfter<fragment::conn>;
using AfterConn1 = PageAfter<fragment::conn1>;
using AfterUpconn = PageAfter<fragment::upconn>;
TARVENIX_PAGE("test_after_conn", AfterConn);
TARVENIX_PAGE("test_after_conn1", AfterConn1);
TARVENIX_PAGE("test_after_upconn", AfterUpconn);

class ClosesTwice : public Page {
 public:
  using Page::Page;
  // The two calls differ on purpose: the first finds the connection open, the second finds it
  // closed already. The text after the second shows that its failure stays inside closedb and does
  // not end the page.
  void AspClassInit() override {
    fragment::conn(*this);
    closedb();
    Response.Write(conn.IsOpen() ? "still open; " : "closed; ");
    closedb();
    Response.Write("went on");
  }

 private:
  void closedb() { fragment::closedb(*this); }
};
TARVENIX_PAGE("test_closes_twice", ClosesTwice);

class Connections : public testing::SiteTest {
 protected:
  // SQLite may keep -wal and -shm files beside the database, so they go with it. Removing a file
  // that isn't there returns false and does not throw, so it doesn't matter which of the three
  // exist.
  void RemoveDatabase() {
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(DatabaseFile().string() + suffix);
  }
};

// The count of 1 comes from the query after the fragment, so it proves a usable connection and not
// merely that the page was reached.
TEST_F(Connections, GuardedPagesGoOnWithTheConnectionOpen) {
  EXPECT_EQ(Get("/test_after_conn.asp").Send().body, "page body; rows in config: 1");
  EXPECT_EQ(Get("/test_after_conn1.asp").Send().body, "page body; rows in config: 1");
  EXPECT_EQ(Get("/test_after_upconn.asp").Send().body, "page body; rows in config: 1");
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(Connections, FragmentsAsPagesOfTheirOwnAnswerNothing) {
  for (const char* page : {"/conn.asp", "/conn1.asp", "/upconn.asp", "/mdb.asp", "/SqlIn.asp"}) {
    auto r = Get(page).Query("id", "25").Send();
    EXPECT_EQ(r.status, 200) << page;
    EXPECT_EQ(r.body, "") << page;
  }
  EXPECT_EQ(ErrorLog(), "");
}

// The body is the fixed text alone, without "page body", so the fragment ended the page before the
// query. The empty log shows that this is an ordinary end and not an error. SQLite can create a
// missing file when it opens one, hence the last check.
TEST_F(Connections, MissingDatabaseGivesTheFixedTextOnGuardedPagesAndCreatesNoFile) {
  RemoveDatabase();
  for (const char* page : {"/test_after_conn.asp", "/test_after_conn1.asp", "/conn.asp", "/conn1.asp"}) {
    auto r = Get(page).Query("id", "1'").Send();  // the guard's scan does not run either
    EXPECT_EQ(r.body, "数据库连接出错，请检查连接字串。") << page;
  }
  EXPECT_EQ(ErrorLog(), "");
  EXPECT_FALSE(std::filesystem::exists(DatabaseFile()));
}

// Unlike conn and conn1, upconn gives no text of its own here: the failure leaves AspClassInit and
// is logged once, under the page and that method.
TEST_F(Connections, MissingDatabaseOnUpconnIsABodyFailureWithAnEmptyAnswer) {
  RemoveDatabase();
  auto r = Get("/test_after_upconn.asp").Send();
  EXPECT_EQ(r.body, "");
  const auto entries = ErrorLogEntries();
  ASSERT_EQ(entries.size(), 1u);
  // rfind with position 0 tests only whether the entry starts with this text; what follows is left
  // open.
  EXPECT_EQ(entries[0].rfind("\\test_after_upconn: AspClassInit   ", 0), 0u) << entries[0];
  EXPECT_FALSE(std::filesystem::exists(DatabaseFile()));
}

TEST_F(Connections, SecondClosedbIsLoggedUnderItsNameAndThePageGoesOn) {
  auto r = Get("/test_closes_twice.asp").Send();
  EXPECT_EQ(r.body, "closed; went on");
  const auto entries = ErrorLogEntries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].rfind("\\test_closes_twice:closedb  ", 0), 0u) << entries[0];
  // Something must follow the function's name, so an entry without any description would fail
  // here.
  EXPECT_GT(entries[0].size(), std::string("\\test_closes_twice:closedb  ").size());
}

}  // namespace
}  // namespace tarvenix
