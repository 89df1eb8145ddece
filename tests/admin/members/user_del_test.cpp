// Deleting members: each with his notices, their favourites and replies, his
// own favourites, replies and guestbook entries, all or nothing; others'
// rows, visitors' entries and payment confirmations stay.
#include <gtest/gtest.h>

#include <string>

#include "admin/members/member_admin_fixture.h"

namespace tarvenix {
namespace {

using testing::Has;
using testing::PageResult;

// Builds two members whose notices, favourites and replies point at each other, deletes through
// the two pages, and reads back what is left. Remaining reduces six tables to one text, so a
// single comparison shows both what had to go and what had to stay. One page takes names and
// removes a member with his postings; the other takes an id and removes only the member's row.
constexpr std::string_view kAlert =
    "<script language=JavaScript>\ralert('删除用户成功！');window.location='userlist.asp';</script>";

class DeleteMembers : public testing::MemberAdminTest {
 protected:
  void SetUp() override {
    MemberAdminTest::SetUp();
    InsertMember("alice", "secret1");
    InsertMember("bob", "secret1");
    alice_notice_ = InsertNotice("alice");
    bob_notice_ = InsertNotice("bob");
    InsertFavourite("bob", alice_notice_);  // goes with alice's notice
    InsertReply("bob", alice_notice_);      // goes with alice's notice
    InsertFavourite("alice", bob_notice_);  // alice's own
    InsertReply("alice", bob_notice_);      // alice's own
    InsertFavourite("bob", bob_notice_);    // stays
    InsertReply("bob", bob_notice_);        // stays
    InsertGuestbookEntry("alice");
    InsertGuestbookEntry("");  // a visitor's
    InsertOrder("alice", "A-1");
  }

  // The parts are members, notices, favourites, replies, guestbook count and order count, split by
  // slashes. The ifnull calls are needed because group_concat over an emptied table is NULL and
  // would turn the whole text into NULL.
  std::string Remaining() {
    return Scalar(
               "SELECT ifnull((SELECT group_concat(username) FROM [user]), '') || '/' || "
               "ifnull((SELECT group_concat(username) FROM xinxi), '') || '/' || "
               "ifnull((SELECT group_concat(username||scid) FROM shoucang), '') || '/' || "
               "ifnull((SELECT group_concat(username||xxid) FROM hf), '') || '/' || "
               "(SELECT count(*) FROM gbook) || '/' || (SELECT count(*) FROM dingdan)")
        .Text();
  }

  int64_t alice_notice_ = 0, bob_notice_ = 0;
};

TEST_F(DeleteMembers, TakesTheMemberWithWhatHePosted) {
  const PageResult r = Admin().Get("/admin/user_del.asp").Query("selectedid", "alice").Send();
  EXPECT_EQ(r.body, "\r\n" + std::string(kAlert));
  const std::string b = std::to_string(bob_notice_);
  // With notice 2 for bob this reads "bob/bob/bob2/bob2/1/1". Bob's favourite and reply on alice's
  // notice are gone with it, and the counts at the end are the visitor's entry and alice's order.
  EXPECT_EQ(Remaining(), "bob/bob/bob" + b + "/bob" + b + "/1/1");
  EXPECT_EQ(Count("SELECT COUNT(*) FROM gbook WHERE username = ''"), 1);
  // The notice counts follow the deletion.
  EXPECT_EQ(Count("SELECT ifnull(sum(n), 0) FROM notice_counts"), 1);
}

TEST_F(DeleteMembers, TickedMembersArriveJoinedWithBlanks) {
  // Two fields of the same name reach the page as one value, "alice, bob", so the second name has
  // to be trimmed before it is looked up.
  const PageResult r = Admin().Post("/admin/user_del.asp").Form("selectedid", "alice").Form("selectedid", "bob").Send();
  // The answer holds one alert for each deleted member.
  EXPECT_EQ(r.body, "\r\n" + std::string(kAlert) + std::string(kAlert));
  // The first four parts are empty, while the visitor's entry and the order remain.
  EXPECT_EQ(Remaining(), "////1/1");
}

TEST_F(DeleteMembers, EmptyPiecesNeverStandForVisitors) {
  // Visitors' entries are stored with an empty username, so an empty piece taken as a name would
  // delete them. The last selection mixes a real name with empty pieces.
  for (const char* selection : {"", ",", " , ,", "alice,,"}) {
    Admin().Get("/admin/user_del.asp").Query("selectedid", selection).Send();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM gbook WHERE username = ''"), 1) << selection;
  }
  EXPECT_EQ(Admin().Get("/admin/user_del.asp").Query("selectedid", ",").Send().body,
            "\r\n<script language=JavaScript>\ralert('没有选择记录！');window.location='userlist.asp';</script>");
}

TEST_F(DeleteMembers, AFailingStatementLeavesThatMemberWhole) {
  // Makes the guestbook step of alice's deletion fail, so whatever was deleted before it must be
  // rolled back.
  Db().Execute("CREATE TRIGGER no_guestbook_deletes BEFORE DELETE ON gbook BEGIN SELECT RAISE(ABORT, 'kept'); END");
  const std::string before = Remaining();
  const PageResult r = Admin().Get("/admin/user_del.asp").Query("selectedid", "alice").Send();
  EXPECT_FALSE(Has(r.body, "删除用户成功"));
  EXPECT_EQ(Remaining(), before);
  EXPECT_EQ(ErrorLogEntries().size(), 1u);
}

TEST_F(DeleteMembers, DeleteByIdTakesTheRowAlone) {
  const std::string id = Scalar("SELECT id FROM [user] WHERE username = 'alice'").Text();
  const PageResult r = Admin().Get("/admin/deluser.asp").Query("id", id).Send();
  EXPECT_TRUE(Has(r.body, "用户删除成功!"));
  EXPECT_TRUE(Has(r.body, "<a href=\"userlist.asp\">返回</a>"));
  EXPECT_EQ(Count("SELECT COUNT(*) FROM [user] WHERE username = 'alice'"), 0);
  // The notice stays although its owner is gone, which is where this page differs from
  // user_del.asp.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM xinxi WHERE username = 'alice'"), 1);

  const PageResult bad = Admin().Get("/admin/deluser.asp").Query("id", "1 or 1=1").Send();
  // A malformed id ends the page after its first line, without a message.
  EXPECT_EQ(bad.body, "<meta http-equiv=\"Content-Language\" content=\"zh-cn\">\r\n");
  // The member left is bob, so the condition in the id did not reach the other rows.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM [user]"), 1);
}

}  // namespace
}  // namespace tarvenix
