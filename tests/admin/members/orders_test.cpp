// The payment confirmations: the three lists, approving and deleting by the
// selection, and the escaping of what members typed.
#include <gtest/gtest.h>

#include <string>

#include "admin/members/member_admin_fixture.h"

namespace tarvenix {
namespace {

using testing::Has;
using testing::PageResult;

// Exercises the order list and the two pages that act on a selection of order ids. The Orders
// fixture wraps each page in one call, and States condenses the table into id and state pairs that
// the tests compare around an action. The answers are scripts with an alert, so they are compared
// as whole texts, including the carriage return after the opening tag.
constexpr std::string_view kApproved =
    "<script language=JavaScript>\ralert('记录已经通过验证！');history.back();</script>";
constexpr std::string_view kDeleted =
    "<script language=JavaScript>\ralert('删除信息成功！');window.location='admin_dd.asp';</script>";
constexpr std::string_view kNothing =
    "<script language=JavaScript>\ralert('没有选择记录！');window.location='admin_dd.asp';</script>";

class Orders : public testing::MemberAdminTest {
 protected:
  // An empty dick lists all orders, "1" the processed ones and "2" those still waiting.
  PageResult List(std::string_view dick) { return Admin().Get("/admin/admin_dd.asp").Query("dick", dick).Send(); }
  PageResult Approve(std::string_view selection) {
    return Admin().Get("/admin/dd_yz.asp").Query("selectedid", selection).Send();
  }
  PageResult Delete(std::string_view selection) {
    return Admin().Get("/admin/dd_del.asp").Query("selectedid", selection).Send();
  }
  // Gives pairs such as "1:0,2:1", where the part after the colon is admincl: 0 is waiting, 1
  // approved.
  std::string States() { return Scalar("SELECT group_concat(id||':'||admincl, ',') FROM dingdan").Text(); }
};

TEST_F(Orders, ListsByModeNewestFirstAndEscaped) {
  const int64_t done = InsertOrder("alice", "D-1", 1);
  const int64_t waiting = InsertOrder("张三", "<b>W</b>", 0, 4);
  const PageResult all = List("");
  // The later insert must come first. If its escaped text is missing, find returns npos, the
  // largest value, and the comparison fails as well.
  EXPECT_LT(all.body.find("&lt;b&gt;W&lt;/b&gt;"), all.body.find("D-1"));
  EXPECT_FALSE(Has(all.body, "<b>W</b>"));
  // The owner's name is percent-encoded from its GBK bytes, D5 C5 for 张 and C8 FD for 三, not from
  // UTF-8.
  EXPECT_TRUE(Has(all.body, "userlist.asp?T1=%D5%C5%C8%FD&amp;dick=1"));
  EXPECT_TRUE(Has(all.body, "dd_yz.asp?selectedid=" + std::to_string(waiting) + "\">通过"));

  const PageResult waitingOnly = List("2");
  EXPECT_TRUE(Has(waitingOnly.body, "&lt;b&gt;W&lt;/b&gt;"));
  EXPECT_FALSE(Has(waitingOnly.body, "D-1"));
  const PageResult processed = List("1");
  EXPECT_TRUE(Has(processed.body, "D-1"));
  EXPECT_FALSE(Has(processed.body, "通过</a>"));
  EXPECT_TRUE(Has(processed.body, "dd_del.asp?selectedid=" + std::to_string(done)));
  // The mode is compared as text: "01" is not "1" and falls back to the full list.
  EXPECT_EQ(List("01").body, all.body);
  Db().Execute("DELETE FROM dingdan");
  EXPECT_TRUE(Has(List("").body, "还没有定单！"));
  EXPECT_FALSE(Has(List("").body, "查找全部定单"));
}

TEST_F(Orders, ApprovingMarksWaitingRowsAndRedatesThem) {
  const int64_t a = InsertOrder("alice", "A-1");
  const int64_t b = InsertOrder("alice", "A-2");
  // Blanks around a piece are ignored, and the unknown id 999 neither stops the others nor changes
  // the answer.
  EXPECT_EQ(Approve(std::to_string(a) + ", 999 ," + std::to_string(b)).body, kApproved);
  EXPECT_EQ(States(), std::to_string(a) + ":1," + std::to_string(b) + ":1");
  // The fixture inserts every order with this fixed time, so a later one proves that approving
  // wrote a new date.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM dingdan WHERE data > '2024-01-02 03:04:05'"), 2);
  EXPECT_EQ(Approve("").body, "<script language=JavaScript>\ralert('没有选择记录！');history.back();</script>");
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(Orders, ABadPieceChangesNothing) {
  const int64_t a = InsertOrder("alice", "A-1");
  const std::string before = States();
  // Each bad piece follows a valid id, for example "1,x". The valid id must not be carried out
  // either, so the whole selection has to be checked before the first change.
  for (const char* selection : {"1 or 1=1", "x", ",", "1,,2"}) {
    EXPECT_EQ(Approve(std::to_string(a) + "," + selection).body, "") << selection;
    EXPECT_EQ(Delete(std::to_string(a) + "," + selection).body, "") << selection;
  }
  EXPECT_EQ(States(), before);
  // Four selections on two pages, with one log entry for each refusal.
  EXPECT_EQ(ErrorLogEntries().size(), 8u);
}

TEST_F(Orders, DeletingTakesTheChosenRows) {
  const int64_t a = InsertOrder("alice", "A-1");
  const int64_t b = InsertOrder("alice", "A-2", 1);
  const int64_t c = InsertOrder("alice", "A-3");
  // One of these orders waits and the other is approved; deleting takes both.
  EXPECT_EQ(Delete(std::to_string(a) + "," + std::to_string(b)).body, kDeleted);
  EXPECT_EQ(States(), std::to_string(c) + ":0");
  // A selection of blanks counts as no selection and gets a message, unlike an empty piece between
  // commas, which is refused as malformed.
  EXPECT_EQ(Delete("  ").body, kNothing);
  EXPECT_EQ(Delete("999").body, kNothing) << "nothing was there to delete";
  EXPECT_EQ(Count("SELECT COUNT(*) FROM dingdan"), 1);
}

}  // namespace
}  // namespace tarvenix
