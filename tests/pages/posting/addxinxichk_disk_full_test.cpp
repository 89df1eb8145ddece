// The posting handler on a disk with no room left: SQLite's writes fail as
// they do when the file system is full.
#include <gtest/gtest.h>

#include <string>

#include "pages/posting/recent_posts.h"
#include "support/full_disk.h"
#include "support/site_fixture.h"

namespace tarvenix {
namespace {

// The fixture runs the posting handler with a switchable disk-full fault under SQLite. The fault
// stays off while the member is inserted, is turned on for a single post and goes off again before
// the tables and the log are read. Zhang owns one colour prop, which the failed post must not use
// up.
class PostingOnAFullDisk : public testing::SiteTest {
 protected:
  void SetUp() override {
    // Installed before the site is set up and removed after it is torn down, so it encloses the
    // fixture's whole database life.
    testing::full_disk::Install();
    SiteTest::SetUp();
    member_id_ = std::to_string(InsertMember("zhang", "secret1", {{"a", 1}}));
  }
  void TearDown() override {
    SiteTest::TearDown();
    testing::full_disk::Remove();
  }

  testing::PageResult Post(const std::string& qq) {
    testing::PageCall call = SiteTest::Post("/addxinxichk.asp");
    call.MemberLogin("zhang", member_id_);
    // The two codes yzm and yzm1 agree and the fields are valid, so the post gets past the field
    // tests; a asks for the only colour prop.
    for (const auto& [key, value] :
         {std::pair<const char*, std::string>{"class1", "1"}, {"class2", "2"}, {"biaoti", "出售 旧笔记本"},
          {"leixing", "1"}, {"jiage", "1500"}, {"sheng", "19"}, {"shi", "245"}, {"qq", qq}, {"memo", "九成新"},
          {"name", "张三"}, {"email", "zhang@example.com"}, {"dianhua", "13800000000"}, {"days", "7"},
          {"yzm", "1"}, {"yzm1", "1"}, {"a", "ff0000"}})
      call.Form(key, value);
    return call.Send();
  }

  std::string member_id_;
};

TEST_F(PostingOnAFullDisk, PostAnswersTheFailureLogsItOnceAndStoresNothing) {
  // Only the post runs with the flag set. Left on, it would also hit the writes of the later post.
  testing::full_disk::full = true;
  const testing::PageResult r = Post("1001");
  testing::full_disk::full = false;

  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body.find("信息发布成功"), std::string::npos) << r.body;
  EXPECT_NE(r.body.find("STYLE1\">    <li>系统忙，信息没有发布，请稍后再试！    </span>"), std::string::npos) << r.body;
  const std::vector<std::string> log = ErrorLogEntries();
  ASSERT_EQ(log.size(), 1u) << ErrorLog();
  EXPECT_EQ(log[0], "\\addxinxichk: AspClassInit   database or disk is full");
  EXPECT_EQ(Count("SELECT COUNT(*) FROM xinxi"), 0);
  EXPECT_EQ(Scalar("SELECT a FROM [user] WHERE username = 'zhang'").Integer(), 1) << "the colour prop was spent";

  // Room again: the next post is stored.
  ForgetRecentPosts();
  // This post asks for the colour too, so it also relies on the one prop having survived the
  // failure.
  EXPECT_NE(Post("1002").body.find("信息发布成功"), std::string::npos);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM xinxi WHERE qq = '1002'"), 1);
}

}  // namespace
}  // namespace tarvenix
