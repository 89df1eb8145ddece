// The reading pages that count pins down as they are read, on a disk that
// refuses the count: the page is written whole, the pins keep their days
// and the next visit with room counts them.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "pages/home/home_fixture.h"
#include "support/full_disk.h"

namespace tarvenix {
namespace {

using testing::DayText;
using testing::PageResult;

class ReadPagesFullDisk : public testing::HomeTest {
 protected:
  void SetUp() override {
    testing::full_disk::Install();
    HomeTest::SetUp();
  }
  void TearDown() override {
    HomeTest::TearDown();
    testing::full_disk::Remove();
  }
};

struct ReadingPage {
  const char* name;
  const char* path;  // with its query
  // The notice whose pin the page counts down.
  testing::BrowseTest::Columns pinned;
  const char* whole;  // the last text of the page when it is written whole
  bool logs;          // the refused count is in the error log
};

const ReadingPage kReadingPages[] = {
    {"index", "/index.asp", {{"b", 3}, {"biaoti", "置顶的电脑"}}, testing::kFooterEnd.data(), true},
    {"info", "/info.asp?class1=1&dick=1", {{"b", 3}, {"rz", 1}, {"biaoti", "置顶的电脑"}},
     testing::kFooterEnd.data(), false},
};

TEST_F(ReadPagesFullDisk, ThePageIsWholeAndThePinWaitsForRoom) {
  for (const ReadingPage& page : kReadingPages) {
    SCOPED_TRACE(page.name);
    Db().Execute("DELETE FROM xinxi");
    testing::BrowseTest::Columns columns = page.pinned;
    columns.emplace_back("fbsj", DayText(-1, "09:00:00"));
    const int64_t id = InsertNotice(columns);
    const std::string today = Now().Text().substr(0, 10);
    const std::size_t logged = ErrorLogEntries().size();

    testing::full_disk::full = true;
    const PageResult refused = Get(page.path).Send();
    testing::full_disk::full = false;
    if (Now().Text().substr(0, 10) != today) GTEST_SKIP() << "midnight passed during the visit";

    EXPECT_EQ(refused.status, 200);
    EXPECT_NE(refused.body.find(page.whole), std::string::npos) << refused.body.size() << " bytes";
    EXPECT_NE(refused.body.find("置顶的电脑"), std::string::npos);
    EXPECT_EQ(Scalar("SELECT b || ' ' || substr(fbsj, 1, 10) FROM xinxi WHERE id = ?", {id}).Text(),
              "3 " + DayText(-1).substr(0, 10));
    const std::vector<std::string> log = ErrorLogEntries();
    if (page.logs) {
      ASSERT_EQ(log.size(), logged + 1) << ErrorLog();
      EXPECT_TRUE(log.back().ends_with(": AspClassInit   database or disk is full")) << log.back();
    } else {
      EXPECT_EQ(log.size(), logged) << ErrorLog();
    }

    // Room again: the same visit counts the pin, and the page is as whole.
    const PageResult counted = Get(page.path).Send();
    EXPECT_NE(counted.body.find(page.whole), std::string::npos);
    EXPECT_NE(Scalar("SELECT b || ' ' || substr(fbsj, 1, 10) FROM xinxi WHERE id = ?", {id}).Text(),
              "3 " + DayText(-1).substr(0, 10));
  }
}

}  // namespace
}  // namespace tarvenix
