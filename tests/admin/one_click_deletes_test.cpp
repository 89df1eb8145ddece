// The administration's one-click deletes (a link on a row that deletes it,
// or deletes what hangs on it): each asks "确定要删除吗？" before it goes to
// its address, and the address is the one it always was.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "support/admin_login.h"
#include "support/site_fixture.h"

namespace tarvenix {
namespace {

using testing::Browser;

// The text includes the closing bracket, so a link passes only if the question is the last
// attribute of its tag.
constexpr std::string_view kAskAttribute = " onclick=\"return confirm('确定要删除吗？')\">";

// One page with the delete links expected on it. The name also becomes the suffix of the generated
// test's name, so it must be unique and hold only letters and digits.
struct DeleteLinkCase {
  const char* name;
  const char* page;
  // How each delete link of the page starts, up to its address's id.
  std::vector<std::string> links;
  // What follows the address inside the tag ("" for the link attribute).
  std::string ask = std::string(kAskAttribute);
  // GoogleTest finds this function by argument lookup and prints the short name instead of the
  // bytes of the struct.
  friend void PrintTo(const DeleteLinkCase& c, std::ostream* os) { *os << c.name; }
};

class OneClickDelete : public testing::SiteTest, public ::testing::WithParamInterface<DeleteLinkCase> {
 protected:
  // The rows get fixed ids from 41 to 45 because the parameter table below is built before any
  // database exists and has to spell the ids out in its links. The login comes first, and a fatal
  // failure in it ends the set-up there.
  void SetUp() override {
    SiteTest::SetUp();
    admin = std::make_unique<Browser>(NewBrowser());
    ASSERT_NO_FATAL_FAILURE(testing::LogInAsAdministrator(*admin));
    InsertMember("zhang", "secret1");
    Db().Execute(
        "INSERT INTO xinxi (id, username, class1, class2, biaoti, leixing, jiage, sheng, shi, memo, name, email, "
        "dianhua, fbsj, dqsj, yz) VALUES (41, 'zhang', 1, 1, '二手电脑', 1, 100, '19', '245', '九成新', '张三', "
        "'z@a.com', '138', '2024-03-05 09:07:02', '2099-04-04 09:07:02', 0)");
    Db().Execute(
        "INSERT INTO dingdan (id, username, zffs, ddhm, cash, data, admincl) VALUES "
        "(42, 'zhang', 1, 'W-1', '100', '2024-01-02 03:04:05', 0)");
    Db().Execute("INSERT INTO gbook (id, username, lx, gbook1, fbsj, hf) VALUES (43, 'zhang', 0, '在吗', "
                 "'2024-03-05 09:07:02', 0)");
    Db().Execute("INSERT INTO SqlIn (id, Sqlin_IP, SqlIn_Web, SqlIn_FS, SqlIn_CS, SqlIn_SJ) VALUES "
                 "(44, '1.2.3.4', '/x', 'GET', 'id', '1 and 1')");
    // This one row serves two cases: with verity 0 it must appear with a delete link both on the
    // waiting list and on the site list.
    Db().Execute("INSERT INTO detail (id, title, url, classid, verity) VALUES (45, '站', 'http://a.cn/', 0, 0)");
  }

 public:
  std::unique_ptr<Browser> admin;
};

TEST_P(OneClickDelete, AsksBeforeItGoesToItsAddress) {
  const DeleteLinkCase& c = GetParam();
  const testing::PageResult r = admin->Get(c.page).Send();
  ASSERT_EQ(r.status, 200);
  for (const std::string& link : c.links) {
    SCOPED_TRACE(link);
    int found = 0;
    // Each occurrence is checked, not just the first, so one row whose link lacks the question
    // fails the test. The search resumes behind the match and ends at npos.
    for (size_t at = r.body.find(link); at != std::string::npos; at = r.body.find(link, at + link.size())) {
      // The piece runs from the match to the next closing bracket, both included. A link text that
      // begins in the middle of a tag, such as ?action=del&id=44, therefore yields only the rest
      // of that tag, which is where the attribute stands.
      const std::string tag = r.body.substr(at, r.body.find('>', at) + 1 - at);
      // An empty ask is found at position 0 in any text, so this check passes for the guestbook
      // case, whose link text already contains the question.
      EXPECT_NE(tag.find(c.ask), std::string::npos) << tag;
      ++found;
    }
    // Without this a page that no longer shows the link would pass, since the loop would never
    // run.
    EXPECT_GT(found, 0) << r.body;
  }
  EXPECT_EQ(ErrorLog(), "");
}

// Texts that stop at id= match the links of all rows on the page, while those with a number match
// one inserted row. They are compared with the raw page source, so & and &amp; are different here.
INSTANTIATE_TEST_SUITE_P(
    Pages, OneClickDelete,
    ::testing::Values(
        DeleteLinkCase{"Notice", "/admin/xinxi.asp",
                       {"<a href=\"xinxi_del.asp?selectedid=41\"", "<a href=\"xinxi_hfdel.asp?selectedid=41\""}},
        DeleteLinkCase{"Administrator", "/admin/admin_add.asp", {"<a href=\"?dick=del&id=1\""}},
        DeleteLinkCase{"TopCategoryAndSubcategory", "/admin/fenlei.asp",
                       {"<a href=\"fenlei.asp?id=", "<a href=\"fenlei_2editdel.asp?id="}},
        DeleteLinkCase{"ProvinceAndCity", "/admin/diqu.asp",
                       {"<a href=\"diqu.asp?id=", "<a href=\"diqu_2editdel.asp?id="}},
        DeleteLinkCase{"GuestbookEntry", "/admin/gbook.asp",
                       {"<a href=\"#\" onClick=\"if(confirm('确定要删除吗？'))window.open('gbookdel.asp?id=43',"},
                       ""},
        DeleteLinkCase{"GuardRecord", "/admin/sqladmin.asp", {"?action=del&id=44"}},
        DeleteLinkCase{"Member", "/admin/userlist.asp", {"<a href=\"user_del.asp?selectedid=zhang\""}},
        DeleteLinkCase{"PaymentConfirmation", "/admin/admin_dd.asp", {"<a href=\"dd_del.asp?selectedid=42\""}},
        DeleteLinkCase{"WaitingSite", "/admin/wz_verity.asp", {"&amp;delete=45'"}},
        DeleteLinkCase{"Site", "/admin/detail.asp", {"&amp;delete=45'"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarvenix
