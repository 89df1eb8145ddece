// The guard-log page: the log newest first, ten a page, and the links that
// delete, lock and unlock one row, which decide what the guard refuses.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "includes/request_guard.h"
#include "tests/admin/maintenance/maintenance_test.h"

namespace tarvenix::testing {
namespace {

// Acts as the administrator through `admin` and as an ordinary visitor through Get(), so a test
// can change the log on one side and see on the other whom the guard turns away.
class GuardLog : public MaintenanceTest {
 public:
  // Writes the row straight to the database and returns its id, which the action links need. The
  // id is read right after the insert, before another insert on this connection can replace it.
  int64_t AddRow(std::string_view ip, std::string_view value = "1 and 1=1", bool locked = false) {
    Db().Execute(
        "INSERT INTO SqlIn (Sqlin_IP, SqlIn_Web, SqlIn_FS, SqlIn_CS, SqlIn_SJ, Kill_ip) VALUES (?, '/info.asp', "
        "'GET', 'id', ?, ?)",
        {std::string(ip), std::string(value), locked ? 1 : 0});
    return Db().LastInsertId();
  }
  PageResult Act(std::string_view action, std::string_view id) {
    return admin.Get("/admin/sqladmin.asp").Query("action", action).Query("id", id).Send();
  }
  // Compares the whole body with the lock text, so a normal page that merely contains that text
  // would not count as refused.
  bool Refused(std::string_view ip) {
    return Get("/index.asp").RemoteAddress(ip).Send().body == GuardLockText(kGuardContactQQ);
  }
  int64_t Locked() { return Count("SELECT COUNT(*) FROM SqlIn WHERE Kill_ip <> 0"); }
};

// Two rows share one address, and locking either is enough to shut it out, although the other row
// still offers its own lock link.
TEST_F(GuardLog, LockingOneRowLocksTheAddressUntilItIsUnlocked) {
  const int64_t first = AddRow("10.9.9.9");
  const int64_t second = AddRow("10.9.9.9");
  EXPECT_FALSE(Refused("10.9.9.9"));

  const PageResult locked = Act("lock", std::to_string(first));
  EXPECT_NE(locked.body.find("<font color='#DB0000'>已锁定</font>"), std::string::npos);
  EXPECT_NE(locked.body.find("<a href=/admin/sqladmin.asp?action=unlock&id=" + std::to_string(first) + ">解锁</a>"),
            std::string::npos);
  EXPECT_NE(locked.body.find("<a href=/admin/sqladmin.asp?action=lock&id=" + std::to_string(second) + ">锁定</a>"),
            std::string::npos);
  EXPECT_TRUE(Refused("10.9.9.9"));
  EXPECT_FALSE(Refused("10.8.8.8"));
  // The guard never keeps an administrator out.
  EXPECT_EQ(admin.Get("/admin/sqladmin.asp").RemoteAddress("10.9.9.9").Send().status, 200);

  Act("unlock", std::to_string(first));
  EXPECT_FALSE(Refused("10.9.9.9"));
  // Deleting a locked row must lift the lock as well. The row that remains was unlocked above, so
  // the address gets in again and one row is left.
  Act("lock", std::to_string(second));
  Act("del", std::to_string(second));
  EXPECT_FALSE(Refused("10.9.9.9"));
  EXPECT_EQ(Count("SELECT COUNT(*) FROM SqlIn"), 1);
}

struct BadId {
  const char* name;
  const char* action;
  const char* id;
  friend void PrintTo(const BadId& c, std::ostream* os) { *os << c.name; }
};

// These ids are present but are not plain numbers in range; the page must stop with an empty body
// and write one entry to the error log.
class GuardLogBadId : public GuardLog, public ::testing::WithParamInterface<BadId> {};

TEST_P(GuardLogBadId, AnswersNothingAndChangesNothing) {
  const BadId& c = GetParam();
  AddRow("10.9.9.9");
  // One open and one locked row make an action that spread to the whole table visible: a lock
  // would give 2 locked rows, an unlock 0, and a delete would lower the row count.
  AddRow("10.9.9.8", "x", true);
  const PageResult r = Act(c.action, c.id);
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body, "");
  EXPECT_EQ(Count("SELECT COUNT(*) FROM SqlIn"), 2);
  EXPECT_EQ(Locked(), 1);
  ASSERT_EQ(ErrorLogEntries().size(), 1u);
}

// 4294967297 is 2^32 + 1, so cut to 32 bits it would turn into 1 and could hit a real row.
INSTANTIATE_TEST_SUITE_P(Ids, GuardLogBadId,
                         ::testing::Values(BadId{"LockOr", "lock", "1 or 1=1"}, BadId{"DelOr", "del", "1 or 1=1"},
                                           BadId{"UnlockEmpty", "unlock", ""}, BadId{"LockSigned", "lock", "-1"},
                                           BadId{"LockFraction", "lock", "1.5"},
                                           BadId{"DelBeyond32Bits", "del", "4294967297"}));

// The action arrives as a GET link, so here the foreign Referer gives the request away. Unlike a
// bad id, it still gets the list and leaves no entry in the error log.
TEST_F(GuardLog, RefusesAnActionFromAnotherSite) {
  const int64_t id = AddRow("10.9.9.9");
  const PageResult r =
      admin.Get("/admin/sqladmin.asp").Query("action", "lock").Query("id", std::to_string(id)).Header(
          "Referer", "http://evil.example/").Send();
  // The list as it is, below the alert that says why.
  EXPECT_EQ(r.body.rfind("<script language=JavaScript>alert('请求不是来自本站的管理页面，操作没有完成！');</script>", 0), 0u) << r.body;
  EXPECT_NE(r.body.find("10.9.9.9"), std::string::npos);
  EXPECT_EQ(Locked(), 0);
  EXPECT_EQ(ErrorLog(), "");
}

// The id field is missing altogether here, which is treated more mildly than a malformed one: the
// page lists the log as usual.
TEST_F(GuardLog, DeleteWithoutAnIdChangesNothingAndLists) {
  AddRow("10.9.9.9");
  const PageResult r = admin.Get("/admin/sqladmin.asp").Query("action", "del").Send();
  EXPECT_NE(r.body.find("10.9.9.9"), std::string::npos);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM SqlIn"), 1);
}

TEST_F(GuardLog, LoggedValuesShowAsText) {
  AddRow("10.9.9.9", "<script>alert(1)</script>");
  const PageResult r = admin.Get("/admin/sqladmin.asp").Send();
  // Holds for the whole page: without an alert to show, the list has no script tag of its own.
  EXPECT_EQ(r.body.find("<script>"), std::string::npos);
  EXPECT_NE(r.body.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
}

// The page number "x" must do no harm either. The notice takes the place of the column headings,
// so "编号" is absent.
TEST_F(GuardLog, EmptyLogSaysSoInTheHeadingRow) {
  const PageResult r = admin.Get("/admin/sqladmin.asp").Query("page", "x").Send();
  EXPECT_NE(r.body.find("<tr align=\"center\" bgcolor=\"#6D6FAA\">\r\n暂无内容</tr>"), std::string::npos);
  EXPECT_EQ(r.body.find("编号"), std::string::npos);
}

struct Paging {
  const char* name;
  const char* page;  // nullptr: none
  // Running numbers over the whole log, not row ids: the second page starts at 11.
  int first_number;
  int last_number;
  std::vector<std::string> present;
  std::vector<std::string> absent;
  friend void PrintTo(const Paging& c, std::ostream* os) { *os << c.name; }
};

class GuardLogPages : public GuardLog, public ::testing::WithParamInterface<Paging> {};

TEST_P(GuardLogPages, NumbersRowsAndLinksPages) {
  const Paging& c = GetParam();
  // 25 rows at ten a page make three pages of 10, 10 and 5 rows, which the expected numbers and
  // links build on.
  for (int i = 0; i < 25; ++i) AddRow("10.0.0." + std::to_string(i));
  PageCall call = admin.Get("/admin/sqladmin.asp");
  if (c.page != nullptr) call.Query("page", c.page);
  const std::string body = call.Send().body;
  EXPECT_NE(body.find("<td>" + std::to_string(c.first_number) + "</td>"), std::string::npos);
  EXPECT_NE(body.find("<td>" + std::to_string(c.last_number) + "</td>"), std::string::npos);
  // The next number must be missing, which shows that the page ends where it should: 11 on the
  // first page, 26 on the last.
  EXPECT_EQ(body.find("<td>" + std::to_string(c.last_number + 1) + "</td>"), std::string::npos);
  EXPECT_NE(body.find("25 条记录&nbsp;&nbsp;10 条记录/页&nbsp;&nbsp;共 3 页 "), std::string::npos);
  for (const std::string& s : c.present) EXPECT_NE(body.find(s), std::string::npos) << s;
  for (const std::string& s : c.absent) EXPECT_EQ(body.find(s), std::string::npos) << s;
}

// Numbers out of range move to the nearest page: 0 shows the first and 99 the third. The current
// page is plain text, "[2] ", while the others are links such as "?page=1>[1]". Links that would
// lead nowhere are left out, so the last page has no link to a next one.
INSTANTIATE_TEST_SUITE_P(
    Pages, GuardLogPages,
    ::testing::Values(
        Paging{"None", nullptr, 1, 10, {"[1] ", "?page=2>下一页", "?page=3>最后页"}, {"第一页", "上一页"}},
        Paging{"Zero", "0", 1, 10, {"?page=2>[2]"}, {"第一页"}},
        Paging{"Second", "2", 11, 20,
               {"<a href=/admin/sqladmin.asp>第一页</a>", "?page=1>上一页", "?page=1>[1]", "[2] ", "?page=3>[3]",
                "?page=3>下一页", "?page=3>最后页"},
               {}},
        Paging{"Third", "3", 21, 25, {"?page=2>上一页", "?page=2>[2]", "[3] "}, {"下一页", "最后页"}},
        Paging{"Beyond", "99", 21, 25, {"[3] "}, {"下一页"}}));

TEST_F(GuardLog, OnePageHasNoPager) {
  for (int i = 0; i < 3; ++i) AddRow("10.0.0.1");
  const std::string body = admin.Get("/admin/sqladmin.asp").Send().body;
  // The cell closes right after the page total, which leaves no room for links.
  EXPECT_NE(body.find("3 条记录&nbsp;&nbsp;10 条记录/页&nbsp;&nbsp;共 1 页 </td>"), std::string::npos);
  EXPECT_EQ(body.find("[1]"), std::string::npos);
}

}  // namespace
}  // namespace tarvenix::testing
