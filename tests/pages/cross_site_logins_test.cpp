// The logins, the registration and the directory's submission refuse a post
// that another site's page made the visitor's browser send (its Origin, or
// failing that its Referer, names another origin): no login state, no
// account, no submission. From our own pages, or with neither header, they
// do their work.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "support/site_fixture.h"
#include "support/smtp_listener.h"

namespace tarvenix {
namespace {

using testing::PageCall;
using testing::PageResult;

class CrossSiteLogin : public testing::SiteTest {
 protected:
  // Adds the member whose login is tried, and points mail at a port of this machine taken from
  // ClosedPort(), so the registration page needs no outside mail server.
  void SetUp() override {
    SiteTest::SetUp();
    InsertMember("zhang", "secret1");
    Db().Execute("UPDATE mail SET mailsmtp = ?", {"127.0.0.1:" + std::to_string(testing::ClosedPort())});
  }
};

// A page together with a request that would succeed if it came from our own site. The sender's
// headers are added later by the test, so a refusal can only come from them.
struct PostingPage {
  const char* name;
  std::function<PageCall(CrossSiteLogin&)> request;
  // Whether the answer did the page's work: logged in, stored.
  std::function<bool(CrossSiteLogin&, const PageResult&)> done;
};

const PostingPage kPages[] = {
    {"loginchk",
     [](CrossSiteLogin& s) { return s.Post("/loginchk.asp").Form("username", "zhang").Form("password", "secret1"); },
     [](CrossSiteLogin& s, const PageResult& r) {
       // The login state is recognized by the sig key inside the cookie, not by the text of the
       // answer.
       const bool logged_in = !r.CookieKey("dick", "sig").empty();
       // Count returns the first value of the query, here the member's dlcs itself, not a number
       // of rows. It must be 1 exactly when the login went through, so a refused post may not
       // touch it either.
       EXPECT_EQ(logged_in, s.Count("SELECT dlcs FROM [user] WHERE username = 'zhang'") == 1);
       if (!logged_in) {
         EXPECT_NE(r.body.find("非法提交！"), std::string::npos) << r.body;
         // A refused login must set no cookie at all, not just leave out the signature.
         EXPECT_TRUE(r.cookies.empty());
       }
       return logged_in;
     }},
    {"admin_loginchk",
     [](CrossSiteLogin& s) {
       return s.Post("/admin/loginchk.asp").Form("username", "admin").Form("password", testing::kAdminPassword);
     },
     [](CrossSiteLogin&, const PageResult& r) {
       const bool logged_in = !r.CookieKey("ershou", "sig").empty();
       if (!logged_in) {
         EXPECT_NE(r.body.find("身份确认失败！"), std::string::npos) << r.body;
         // The separate device cookie must be missing too when the administrator is refused.
         EXPECT_EQ(r.Cookie("ershoudevice"), nullptr);
       }
       return logged_in;
     }},
    {"regchk_2",
     [](CrossSiteLogin& s) {
       return s.Post("/regchk_2.asp").Form("username", "newman").Form("password", "Password1").Form("name", "王小明")
           .Form("idcard", "110101199001011234").Form("Sex", "0").Form("dianhua", "0571-1234567")
           .Form("youbian", "310000").Form("email", "newman@example.com").Form("qq", "123456")
           .Form("dizhi", "澄岭市人民路1号");
     },
     [](CrossSiteLogin& s, const PageResult& r) {
       // The account itself decides, looked up by the posted user name. The refusal text is
       // checked only if nothing was stored.
       const bool stored = s.Count("SELECT COUNT(*) FROM [user] WHERE username = 'newman'") == 1;
       if (!stored) {
         EXPECT_NE(r.body.find("非法提交！"), std::string::npos) << r.body;
       }
       return stored;
     }},
    {"add_site",
     [](CrossSiteLogin& s) {
       return s.Post("/add.asp").Form("action", "add_wz").Form("title", "澄岭论坛").Form("leibie", "0")
           .Form("Email", "a@b.cn").Form("url", "http://bbs.cl/").Form("memo", "本地论坛");
     },
     [](CrossSiteLogin& s, const PageResult& r) {
       // Counts the whole table, so this relies on detail being empty before the post.
       const bool stored = s.Count("SELECT COUNT(*) FROM detail") == 1;
       if (!stored) {
         EXPECT_NE(r.body.find("填写贵站相关资料"), std::string::npos) << "the forms again";
       }
       return stored;
     }},
    {"add_category",
     [](CrossSiteLogin& s) {
       // Posts to the same page as add_site. The action field selects the other submission, which
       // is stored in feilei and recognized there by its name.
       return s.Post("/add.asp").Form("action", "add_leibie").Form("classname", "论坛").Form("leibie", "0");
     },
     [](CrossSiteLogin& s, const PageResult&) { return s.Count("SELECT COUNT(*) FROM feilei WHERE classname = '论坛'") == 1; }},
};

// The headers that say where a post came from, and whether the site has to refuse it.
struct Sender {
  const char* name;
  const char* origin;  // nullptr: not sent
  const char* referer;
  bool refused;
};

const Sender kSenders[] = {
    {"foreign_origin", "http://evil.example", nullptr, true},
    {"foreign_referer", nullptr, "http://evil.example/login.html", true},
    {"null_origin", "null", nullptr, true},
    {"foreign_origin_own_referer", "http://evil.example", "http://localhost/login.asp", true},
    {"other_port_origin", "http://localhost:8080", nullptr, true},
    {"own_origin", "http://localhost", nullptr, false},
    {"own_referer", nullptr, "http://LOCALHOST/login.asp", false},
    {"neither_header", nullptr, nullptr, false},
};

// Points into kPages and kSenders, which live as long as the program, so copying a case is cheap
// and stays valid.
struct Case {
  const PostingPage* page;
  const Sender* sender;
  friend void PrintTo(const Case& c, std::ostream* os) { *os << c.page->name << "/" << c.sender->name; }
};

std::vector<Case> AllCases() {
  std::vector<Case> cases;
  // The loops must go by reference: a pointer to a copy would dangle after its turn. Five pages
  // with eight senders give 40 cases.
  for (const auto& page : kPages)
    for (const auto& sender : kSenders) cases.push_back({&page, &sender});
  return cases;
}

class CrossSitePost : public CrossSiteLogin, public ::testing::WithParamInterface<Case> {};

// Builds the page's valid request, adds only the headers the sender has, and compares what was
// done with what is expected. The senders that are let through prove that the request itself is
// good, so a refusal is not due to a bad form.
TEST_P(CrossSitePost, ForeignSenderGetsNothingDone) {
  const Case& c = GetParam();
  PageCall call = c.page->request(*this);
  if (c.sender->origin) call.Header("Origin", c.sender->origin);
  if (c.sender->referer) call.Referer(c.sender->referer);
  const PageResult r = call.Send();
  // done() also runs its own checks on the refused answer, so it has to be called for every
  // sender.
  EXPECT_EQ(c.page->done(*this, r), !c.sender->refused) << r.body;
  // A refusal is an ordinary answer and must leave no entry in the error log.
  EXPECT_EQ(ErrorLog(), "");
}

INSTANTIATE_TEST_SUITE_P(Pages, CrossSitePost, ::testing::ValuesIn(AllCases()), [](const auto& info) {
  // Joined by an underscore, unlike the slash in PrintTo, because GoogleTest takes only letters,
  // digits and underscores in test names.
  return std::string(info.param.page->name) + "_" + info.param.sender->name;
});

}  // namespace
}  // namespace tarvenix
