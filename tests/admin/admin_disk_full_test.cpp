// The administration pages that write, on a disk that refuses the write:
// each answers the administration's failure message in place of anything
// it wrote (never an empty or half page), logs the failure once and
// changes nothing; with room again the same request is stored.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "admin/admin_fragments.h"
#include "support/admin_login.h"
#include "support/full_disk.h"
#include "platform/text/script.h"
#include "support/site_fixture.h"

namespace tarvenix {
namespace {

using testing::PageCall;
using testing::PageResult;

// Drives the administration's writing pages with a switch that makes the database refuse writes.
// SetUp seeds one row for each kind of record the pages change and keeps its id; a table then
// pairs each page's request with a query for the state it alters. The parameterized test sends a
// request with the switch on, compares answer, state and log, and sends it again with the switch
// off. The switch is a global shared by the tests, so each test turns it off again right after the
// request it is meant for.
class AdminFullDisk : public testing::SiteTest {
 protected:
  void SetUp() override {
    // Installed before the site is set up and removed after it is torn down, so the hook is in
    // place for the whole life of the fixture's site.
    testing::full_disk::Install();
    SiteTest::SetUp();
    // A fatal failure inside a helper only returns from that helper. The wrapper ends SetUp as
    // well, so no rows are seeded for an administrator who is not logged in.
    ASSERT_NO_FATAL_FAILURE(testing::LogInAsAdministrator(admin));
    // The four columns start at 1, so the state of user_editdjchk reads '1111' before the write
    // and '7777' after it.
    Db().Execute("INSERT INTO [user] (username, password, a, b, c, d) VALUES ('zhang', 'x', 1, 1, 1, 1)");
    // The id has to be read straight after its INSERT, because the next INSERT replaces the
    // connection's last id. The same holds for each Last() below.
    member = Last();
    // yz 0 and tj '0' are the starting values that xinxi_yz and xinxi_tjchk must change. With
    // either already set, the second half of the test would see no difference.
    Db().Execute(
        "INSERT INTO xinxi (username, class1, class2, biaoti, leixing, jiage, sheng, shi, memo, name, email, dianhua, "
        "yz, tj, fbsj, dqsj) VALUES ('zhang', 1, 1, '二手电脑', 1, 100, '19', '245', '九成新', '张三', 'z@a.com', "
        "'138', 0, '0', '2024-03-05 09:07:02', '2099-01-01 00:00:00')");
    notice = Last();
    // The reply points at the notice through xxid, so the notice must be inserted first.
    Db().Execute("INSERT INTO hf (xxid, username, neirong) VALUES (?, 'li', '还在吗')", {notice});
    reply = Last();
    Db().Execute("INSERT INTO gbook (username, lx, gbook1, fbsj) VALUES ('li', 0, '问题', '2024-01-01 00:00:00')");
    entry = Last();
    Db().Execute("INSERT INTO gonggao (biaoti, neirong, te, data, leixing) VALUES ('旧公告', '内容', 0, ?, 0)",
                 {Now().Text()});
    announcement = Last();
    // admincl starts at 0, the value dd_yz has to change.
    Db().Execute(
        "INSERT INTO dingdan (username, zffs, ddhm, cash, data, admincl) "
        "VALUES ('zhang', '1', 'N1', '100', '2024-01-01 00:00:00', 0)");
    order = Last();
    // The doubled quote is SQL escaping: the stored text is 1 followed by a single quote.
    Db().Execute("INSERT INTO SqlIn (Sqlin_IP, SqlIn_Web, SqlIn_FS, SqlIn_CS, SqlIn_SJ) "
                 "VALUES ('10.1.1.1', '/index.asp', 'GET', 'id', '1''')");
    guard_row = Last();
    // A further account for admin_add_del to delete. Its id comes from the helper's return value,
    // not from Last().
    second_admin = std::to_string(testing::AddAdministrator(*this, "second", "Second-password-1"));
    Db().Execute(
        "INSERT INTO ad (ADID, ADType, ADSrc, ADWidth, ADHeight, ADLink, ADAlt, ADViews, ADHits, ADStopViews, "
        "ADStopHits, ADStopDate, ADNote) VALUES ('ad1', 1, 'http://img.example.cn/a.gif', 468, 60, "
        "'http://shop.example.cn/', '好店', 0, 0, 0, 0, '2099-01-01 00:00:00', '')");
    ad = Last();
  }
  // Reverse order of SetUp: the site goes first, while the hook is still installed.
  void TearDown() override {
    SiteTest::TearDown();
    testing::full_disk::Remove();
  }
  std::string Last() { return std::to_string(Db().LastInsertId()); }

 public:
  // Public, like the ids below, because the lambdas in kWritingPages stand outside the class. The
  // one browser holds the login for the requests of a test.
  testing::Browser admin = NewBrowser();
  // Kept as text, since they go straight into query strings and bound values.
  std::string member, notice, reply, entry, announcement, order, guard_row, second_admin, ad;
};

struct WritingPage {
  // Becomes the test's name suffix, so it must be unique and hold nothing but letters, digits and
  // underscores, as googletest requires.
  const char* name;
  // Builds the request without sending it, so the test can make the same one twice. It takes the
  // fixture because the ids exist only once SetUp has run.
  std::function<PageCall(AdminFullDisk&)> request;
  std::function<std::string(AdminFullDisk&)> state;  // what the write changes, as text
};

// Suits pages that add or delete: one row more or less changes the count. An edit in place would
// leave it the same and needs Column instead. The lambda keeps the bare pointer, so the name must
// be a literal or live as long.
std::function<std::string(AdminFullDisk&)> Rows(const char* table) {
  return [table](AdminFullDisk& s) { return std::to_string(s.Count(std::string("SELECT COUNT(*) FROM ") + table)); };
}
// Suits pages that alter a row in place. The query must give a value the write really changes, and
// like the table name above it is held by pointer.
std::function<std::string(AdminFullDisk&)> Column(const char* sql) {
  return [sql](AdminFullDisk& s) { return s.Scalar(sql).Text(); };
}

// A page belongs here only if its request, sent with room on the disk, changes the result of its
// state function; the test's last part fails otherwise. The array has static storage, so the
// pointers handed out as parameters stay valid for the whole run.
const WritingPage kWritingPages[] = {
    {"addgonggaochk",
     [](AdminFullDisk& s) {
       return s.admin.Post("/admin/addgonggaochk.asp").Form("biaoti", "新公告").Form("te", "0").Form("neirong", "内容");
     },
     Rows("gonggao")},
    {"delgonggao", [](AdminFullDisk& s) { return s.admin.Get("/admin/delgonggao.asp").Query("id", s.announcement); },
     Rows("gonggao")},
    {"fenlei",
     [](AdminFullDisk& s) {
       return s.admin.Post("/admin/fenlei.asp").Query("dick", "class1").Form("class1", "新类").Form("paixu", "1");
     },
     Rows("class1")},
    {"diqu",
     [](AdminFullDisk& s) {
       return s.admin.Post("/admin/diqu.asp").Query("dick", "sheng").Form("sheng", "新省").Form("paixu", "2");
     },
     Rows("sheng")},
    {"gbookhf",
     [](AdminFullDisk& s) {
       // The seeded entry sets no hf, so the state query turns a possible NULL into empty text and
       // has something plain to compare.
       return s.admin.Post("/admin/gbookhf.asp").Query("id", s.entry).Query("chk", "1").Form("memo", "谢谢");
     },
     Column("SELECT ifnull(hf, '') FROM gbook")},
    {"gbookdel", [](AdminFullDisk& s) { return s.admin.Get("/admin/gbookdel.asp").Query("id", s.entry); },
     Rows("gbook")},
    {"deluser", [](AdminFullDisk& s) { return s.admin.Get("/admin/deluser.asp").Query("id", s.member); },
     Rows("[user]")},
    {"user_editdjchk",
     [](AdminFullDisk& s) {
       // The values differ from the seeded 1s in all four columns.
       return s.admin.Post("/admin/user_editdjchk.asp").Query("id", s.member).Form("a", "7").Form("b", "7")
           .Form("c", "7").Form("d", "7");
     },
     Column("SELECT a || b || c || d FROM [user]")},
    {"dd_yz", [](AdminFullDisk& s) { return s.admin.Get("/admin/dd_yz.asp").Query("selectedid", s.order); },
     Column("SELECT admincl FROM dingdan")},
    {"xinxi_tjchk",
     [](AdminFullDisk& s) { return s.admin.Post("/admin/xinxi_tjchk.asp").Query("id", s.notice).Form("tj", "ttui"); },
     Column("SELECT tj FROM xinxi")},
    {"xinxi_yz", [](AdminFullDisk& s) { return s.admin.Get("/admin/xinxi_yz.asp").Query("selectedid", s.notice); },
     Column("SELECT yz FROM xinxi")},
    {"delxinxi", [](AdminFullDisk& s) { return s.admin.Get("/admin/delxinxi.asp").Query("id", s.notice); },
     Rows("xinxi")},
    {"xinxi_hfdel", [](AdminFullDisk& s) { return s.admin.Get("/admin/xinxi_hfdel.asp").Query("selectedid", s.reply); },
     Rows("hf")},
    {"leibie",
     [](AdminFullDisk& s) {
       return s.admin.Post("/admin/leibie.asp").Form("action", "add").Form("classname", "X").Form("leibie", "0")
           .Form("memo", "");
     },
     Rows("feilei")},
    {"admin_addchk",
     [](AdminFullDisk& s) {
       return s.admin.Post("/admin/admin_addchk.asp").Form("username", "third").Form("password", "Third-password-1");
     },
     Rows("admin")},
    {"admin_add_del",
     [](AdminFullDisk& s) { return s.admin.Get("/admin/admin_add.asp?dick=del&id=" + s.second_admin); },
     Rows("admin")},
    {"adminmail",
     [](AdminFullDisk& s) {
       // The state query joins three of the four posted fields, giving 'mnf' once stored. The
       // password is posted too but is not part of the comparison.
       return s.admin.Post("/admin/adminmail.asp?ok=1&id=1").Form("mailsmtp", "m").Form("mailname", "n")
           .Form("mailpass", "new pass").Form("mailform", "f");
     },
     Column("SELECT mailsmtp || mailname || mailform FROM mail")},
    {"sqladmin",
     [](AdminFullDisk& s) {
       return s.admin.Get("/admin/sqladmin.asp").Query("action", "del").Query("id", s.guard_row);
     },
     Rows("SqlIn")},
    {"ads_add",
     [](AdminFullDisk& s) {
       // Built in a named variable because the fields are added in a loop; the result of Form is
       // dropped there, and the call itself collects them.
       PageCall call = s.admin.Post("/ads/add.asp");
       // Empty values are posted as empty fields and not left out, as a browser does with blank
       // inputs.
       for (const auto& [key, value] : std::vector<std::pair<const char*, const char*>>{
                {"ADID", "new1"}, {"ADType", "1"}, {"ADSrc", "http://"}, {"ADWidth", "468"}, {"ADHeight", "60"},
                {"ADLink", ""}, {"ADAlt", ""}, {"ADStopViews", "0"}, {"ADStopHits", "0"},
                {"ADStopDate", "2030-5-3"}, {"ADNote", ""}, {"AddAD", "确定添加"}})
         call.Form(key, value);
       return call;
     },
     Rows("ad")},
    {"ads_del", [](AdminFullDisk& s) { return s.admin.Get("/ads/del.asp").Query("id", s.ad); }, Rows("ad")},
};

// The parameter is a pointer into the table, so the function objects are not copied for each test.
class AdminFullDiskWrite : public AdminFullDisk, public ::testing::WithParamInterface<const WritingPage*> {};

TEST_P(AdminFullDiskWrite, AnswersTheFailureMessageAndChangesNothing) {
  const WritingPage& page = *GetParam();
  // Read while there is still room, as the value the refused write must leave in place.
  const std::string before = page.state(*this);
  // Counted after SetUp, so anything logged while seeding is not held against the page.
  const std::size_t logged = ErrorLogEntries().size();
  // On for one request only: the state and the log are read with room again.
  testing::full_disk::full = true;
  const PageResult refused = page.request(*this).Send();
  testing::full_disk::full = false;

  EXPECT_EQ(refused.status, 200);
  // Comparing the whole body also shows that nothing the page wrote before the failure goes out
  // ahead of the message.
  EXPECT_EQ(refused.body, fragment::admin::kNotStoredAnswer);
  EXPECT_EQ(page.state(*this), before);
  const std::vector<std::string> log = ErrorLogEntries();
  // Fatal, because the next line reads the last entry and needs it to be there.
  ASSERT_EQ(log.size(), logged + 1) << ErrorLog();
  // Only the end is compared, whatever the entry starts with. "database or disk is full" is
  // SQLite's own text for a full disk.
  EXPECT_TRUE(log.back().ends_with(": AspClassInit   database or disk is full")) << log.back();

  // Room again: the same request is stored, and answered as before.
  const PageResult stored = page.request(*this).Send();
  EXPECT_NE(stored.body, fragment::admin::kNotStoredAnswer);
  // Shows that the request does write when it can. Without this, a page that never stored anything
  // would pass the first half.
  EXPECT_NE(page.state(*this), before) << stored.body;
  EXPECT_EQ(ErrorLogEntries().size(), logged + 1) << ErrorLog();
}

INSTANTIATE_TEST_SUITE_P(Pages, AdminFullDiskWrite, ::testing::ValuesIn([] {
                           std::vector<const WritingPage*> pages;
                           // By reference, so the address taken is the table's element and not
                           // that of a loop copy.
                           for (const WritingPage& page : kWritingPages) pages.push_back(&page);
                           return pages;
                         }()),
                         [](const auto& info) { return std::string(info.param->name); });

// A page that only reads, on the same full disk, is answered as ever.
TEST_F(AdminFullDisk, ReadingPagesAreAnsweredAsEver) {
  // Taken with room first, as the measure for the answer on the full disk.
  const std::string with_room = admin.Get("/admin/listgonggao.asp").Send().body;
  testing::full_disk::full = true;
  const PageResult r = admin.Get("/admin/listgonggao.asp").Send();
  testing::full_disk::full = false;
  EXPECT_EQ(r.body, with_room);
  // A read that tried to write something on the way would leave an entry here.
  EXPECT_TRUE(ErrorLog().empty()) << ErrorLog();
}

}  // namespace
}  // namespace tarvenix
