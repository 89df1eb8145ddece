// Every page of the member and order administration sends a visitor without
// the administrator login to login.asp and changes nothing; every page that
// changes something refuses a request sent from another site's page.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "admin/members/member_admin_fixture.h"

namespace tarvenix {
namespace {

using testing::PageCall;
using testing::PageResult;

// Drives every row of one page table through two parameterized suites. Guarded seeds one member
// and one order, turns a table row into a request, and compares a text snapshot of both tables
// taken before and after it. The first suite sends the requests without the administrator's
// browser. CrossSite inherits the seeding, the builder and the snapshot, but sends a chosen part
// of the rows with the administrator's login and a foreign Origin header.
struct PageCase {
  const char* name;
  const char* path;
  // Query and form values that would change something when accepted.
  testing::KeyValues query;
  testing::KeyValues form;
  friend void PrintTo(const PageCase& c, std::ostream* os) { *os << c.name; }
};

class Guarded : public testing::MemberAdminTest, public ::testing::WithParamInterface<PageCase> {
 protected:
  void SetUp() override {
    MemberAdminTest::SetUp();
    InsertMember("alice", "secret1", {{"email", "alice@example.com"}});
    InsertOrder("alice", "A-1");
  }

  // Every row these pages can touch, as one text.
  std::string Everything() {
    // In SQLite a NULL operand makes the whole || result NULL, and group_concat skips NULL, so an
    // unset email, sdname or name would drop its member from the text. The ifnull calls keep such
    // a row visible.
    return Scalar(
               "SELECT (SELECT group_concat(id||username||password||ifnull(email,'')||a||b||c||d||jf||hb||vip||"
               "ifnull(sdname,'')||ifnull(name,''), ',') FROM [user]) || '/' || "
               "(SELECT group_concat(id||admincl||data, ',') FROM dingdan)")
        .Text();
  }

  // A null browser means the fixture's own calls, which carry no administrator login. The form
  // decides the method: Delete has only a query and goes as GET, MailSend has a form and goes as
  // POST.
  PageCall Build(testing::Browser* browser) {
    const PageCase& c = GetParam();
    PageCall call = browser ? (c.form.empty() ? browser->Get(c.path) : browser->Post(c.path))
                            : (c.form.empty() ? Get(c.path) : Post(c.path));
    for (const auto& [k, v] : c.query) call.Query(k, v);
    for (const auto& [k, v] : c.form) call.Form(k, v);
    return call;
  }
};

const testing::KeyValues kOne = {{"id", "1"}};

// CrossSite picks rows by position, so a row inserted in the middle shifts its choice; add new
// rows at the end or adjust the indexes there.
const PageCase kAllPages[] = {
    {"List", "/admin/userlist.asp", {}, {}},
    {"PropForm", "/admin/user_editdj.asp", kOne, {}},
    {"PropSave", "/admin/user_editdjchk.asp", kOne, {{"a", "7"}, {"b", "7"}, {"c", "7"}, {"d", "7"}}},
    {"BalanceForm", "/admin/user_edithb.asp", kOne, {}},
    {"BalanceSave", "/admin/user_edithbchk.asp", kOne, {{"jf", "7"}, {"hb", "7"}}},
    {"DataForm", "/admin/user_editzj.asp", kOne, {}},
    {"DataSave",
     "/admin/user_editzjchk.asp",
     kOne,
     {{"name", "王五"},
      {"email", "w@example.com"},
      {"idcard", "110101199001011234"},
      {"Sex", "1"},
      {"dianhua", "1"},
      {"youbian", "310000"},
      {"dizhi", "地址"}}},
    {"ShopForm", "/admin/user_editdp.asp", kOne, {}},
    {"ShopSave", "/admin/user_editdpchk.asp", kOne, {{"sdname", "小店"}, {"sdjj", "简介"}, {"vip", "1"}}},
    {"PasswordForm", "/admin/user_editpass.asp", kOne, {}},
    {"PasswordSave", "/admin/user_editpasschk.asp", kOne, {{"password", "newpass9"}}},
    {"MailForm", "/admin/user_editmail.asp", kOne, {}},
    {"MailSend", "/admin/user_editmailchk.asp", {}, {{"mailbiaoti", "t"}, {"maildizhi", "a@example.com"}, {"S1", "x"}}},
    {"AddForm", "/admin/add_user.asp", {}, {}},
    {"Add", "/admin/add_userchk.asp", {}, {{"username", "newbie1"}, {"email", "n@example.com"}}},
    {"Delete", "/admin/user_del.asp", {{"selectedid", "alice"}}, {}},
    {"DeleteById", "/admin/deluser.asp", kOne, {}},
    {"Enter", "/admin/user_gl.asp", kOne, {}},
    {"Orders", "/admin/admin_dd.asp", {}, {}},
    {"Approve", "/admin/dd_yz.asp", {{"selectedid", "1"}}, {}},
    {"DeleteOrder", "/admin/dd_del.asp", {{"selectedid", "1"}}, {}},
};

TEST_P(Guarded, SendsAVisitorToTheLogin) {
  const std::string before = Everything();
  const PageResult r = Build(nullptr).Send();
  EXPECT_EQ(r.status, 302);
  EXPECT_EQ(r.location, "login.asp");
  // A cookie leaves no trace in the tables, so the snapshot alone would miss one handed out here.
  EXPECT_EQ(r.Cookie("dick"), nullptr);
  EXPECT_EQ(Everything(), before);
}

INSTANTIATE_TEST_SUITE_P(AllPages, Guarded, ::testing::ValuesIn(kAllPages));

class CrossSite : public Guarded {};

TEST_P(CrossSite, ChangesNothingForAnotherSitesPage) {
  testing::SmtpListener smtp;
  SetMailServer(smtp.Server());
  const std::string before = Everything();
  // The login is valid here, so only the foreign origin can be the ground for refusing.
  const PageResult r = Build(&Admin()).Header("Origin", "http://evil.example").Send();
  EXPECT_EQ(r.Cookie("dick"), nullptr);
  // An empty location tells this refusal apart from the redirect to the login.
  EXPECT_TRUE(r.location.empty());
  EXPECT_EQ(Everything(), before);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM [user]"), 1);
  // A sent mail changes no row either; the listener has to be running to notice one.
  EXPECT_TRUE(smtp.Messages().empty());
}

// Counted from 0: 2 is PropSave, 14 Add, 17 Enter, 20 DeleteOrder. The forms and the two lists, 0
// and 18, are left out.
INSTANTIATE_TEST_SUITE_P(ChangingPages, CrossSite,
                         ::testing::Values(kAllPages[2], kAllPages[4], kAllPages[6], kAllPages[8], kAllPages[10],
                                           kAllPages[12], kAllPages[14], kAllPages[15], kAllPages[16], kAllPages[17],
                                           kAllPages[19], kAllPages[20]));

}  // namespace
}  // namespace tarvenix
