// The three small deletions: all replies of a notice (xinxi_hfdel), one
// reply (delhf) and one notice row alone (delxinxi). Only ids reach them.
#include <gtest/gtest.h>

#include <string>

#include "admin/notices/notices_fixture.h"

namespace tarvenix {
namespace {

using testing::Has;

// Runs the three deletion pages on two notices and checks both what goes and what stays. Each page
// removes rows of one kind: replies stay when their notice is deleted, and the counter `hfcs`
// stays when replies are. The pages also differ in how strictly they read an id and in what they
// answer to a bad one, so the expected bodies are spelled out in full.
const std::string kNoneChosen = "<script language=JavaScript>\ralert('没有选择记录！');history.back()</script>";
const std::string kRepliesGone = "<script language=JavaScript>\ralert('删除信息成功！');history.back()</script>";
const std::string kMeta = "<meta http-equiv=\"Content-Language\" content=\"zh-cn\">\r\n";

class AdminRowDeletions : public testing::AdminNoticesTest {
 protected:
  void SetUp() override {
    AdminNoticesTest::SetUp();
    // Counters match the replies added below, two for `a` and one for `b`, which makes three
    // replies in all for the later totals.
    a = NewNotice({{"hfcs", 2}});
    b = NewNotice({{"hfcs", 1}});
    AddReply(a);
    AddReply(a, "第二条");
    AddReply(b);
    AddFavourite(a);
  }
  std::string a, b;
};

TEST_F(AdminRowDeletions, HfdelDeletesTheRepliesOfOneNoticeAndKeepsItsCounter) {
  // Blanks around the id are accepted here, unlike on the other two pages.
  const auto r = admin.Get("/admin/xinxi_hfdel.asp").Query("selectedid", " " + a + " ").Send();
  EXPECT_EQ(r.body, kRepliesGone);
  EXPECT_EQ(Replies(a), 0);
  EXPECT_EQ(Replies(b), 1);
  // Still 2 although no reply is left: the page does not recount.
  EXPECT_EQ(Scalar("SELECT hfcs FROM xinxi WHERE id = ?", {a}).Integer(), 2);
}

TEST_F(AdminRowDeletions, HfdelOfNoIdDeletesNothing) {
  struct Case {
    std::string selection;
    std::string body;
  };
  // Nothing, blanks and a list of two ids count as no choice and get the alert; other text that is
  // not a number gets an empty answer.
  const Case cases[] = {{"", kNoneChosen},           {"   ", kNoneChosen},   {a + "," + b, kNoneChosen},
                        {"1 or 1=1", ""},            {"%", ""},            {a + "'", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selection);
    EXPECT_EQ(admin.Get("/admin/xinxi_hfdel.asp").Query("selectedid", c.selection).Send().body, c.body);
  }
  EXPECT_EQ(Count("SELECT COUNT(*) FROM hf"), 3);
}

TEST_F(AdminRowDeletions, DelhfDeletesOneReplyAndDelxinxiOneNoticeRowAlone) {
  // The smallest id is the first of the two replies to `a`, so exactly one must remain.
  const int64_t reply = Scalar("SELECT min(id) FROM hf WHERE xxid = ?", {a}).Integer();
  const auto r = admin.Get("/admin/delhf.asp").Query("id", std::to_string(reply)).Send();
  EXPECT_EQ(r.body, kMeta + "<font size=\"2\">所有回复删除成功!</font><br>\r\n"
                            "<p align=\"center\"><a href=\"xinxi.asp\">返回</a></p><br>\r\n");
  EXPECT_EQ(Replies(a), 1);
  EXPECT_EQ(Scalar("SELECT hfcs FROM xinxi WHERE id = ?", {a}).Integer(), 2);

  EXPECT_TRUE(Has(admin.Get("/admin/delxinxi.asp").Query("id", a).Send().body, "信息删除成功!"));
  EXPECT_EQ(Count("SELECT COUNT(*) FROM xinxi WHERE id = ?", {a}), 0);
  // The reply and the favourite outlive their notice, since this page removes the notice row
  // alone.
  EXPECT_EQ(Replies(a), 1);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM shoucang WHERE scid = ?", {a}), 1);
  // An id of no row deletes nothing and still answers.
  EXPECT_TRUE(Has(admin.Get("/admin/delxinxi.asp").Query("id", "999999").Send().body, "返回"));
  // Two notices less the one deleted; the unknown id took nothing more.
  EXPECT_EQ(Notices(), 1);
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(AdminRowDeletions, DelhfAndDelxinxiOfNoIdStopAfterTheMeta) {
  for (const char* page : {"/admin/delhf.asp", "/admin/delxinxi.asp"}) {
    // Digits alone pass: a leading blank or a decimal point is enough to stop the page after its
    // meta line.
    for (const char* id : {"1 or 1=1", "", " 1", "1.0"}) {
      SCOPED_TRACE(std::string(page) + " " + id);
      EXPECT_EQ(admin.Get(page).Query("id", id).Send().body, kMeta);
    }
    // A request that no page of ours sent is told so, above the way back.
    EXPECT_EQ(admin.Get(page).Query("id", "1").Header("Origin", "http://evil.example").Send().body,
              kMeta + "<font size=\"2\">请求不是来自本站的管理页面，操作没有完成！</font><br>\r\n<p align=\"center\"><a href=\"xinxi.asp\">返回</a></p><br>\r\n");
  }
  EXPECT_EQ(Count("SELECT COUNT(*) FROM hf"), 3);
  EXPECT_EQ(Notices(), 2);
  // Two pages times four bad ids make 8 entries; the two requests from elsewhere add none.
  EXPECT_EQ(ErrorLogEntries().size(), 8u);
}

}  // namespace
}  // namespace tarvenix
