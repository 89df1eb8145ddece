// The request guard as visitors meet it: ordinary names, keywords and ids
// that hold a guard word inside them pass on the pages that carry them,
// and a search page's keyword passes in its pager links as in its form;
// what SQL is written with is still refused, logged, with the alert.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/text/script.h"
#include "support/site_fixture.h"

namespace tarvenix {
namespace {

using testing::PageResult;

constexpr std::string_view kAlert = "SQL防注入系统提示你";

class GuardOnPages : public testing::SiteTest {
 protected:
  void SetUp() override {
    SiteTest::SetUp();
    for (const char* name : {"chris", "andy", "candy", "richard", "amanda"})
      Db().Execute("INSERT INTO [user] (username, password, sdname) VALUES (?, 'x', ?)",
                   {std::string(name), std::string(name) + "的小店"});
    Db().Execute(
        "INSERT INTO xinxi (username, class1, class2, biaoti, leixing, jiage, sheng, shi, memo, name, email, dianhua, "
        "yz, fbsj, dqsj) VALUES ('chris', 1, 1, 'iPhone(港版) android手机', 1, 100, '19', '245', '九成新', '张三', "
        "'z@a.com', '138', 1, ?, '2099-01-01 00:00:00')",
        {Now().Text()});
    Db().Execute(
        "INSERT INTO ad (ADID, ADType, ADSrc, ADWidth, ADHeight, ADLink, ADAlt, ADViews, ADHits, ADStopViews, "
        "ADStopHits, ADStopDate, ADNote) VALUES ('top_mid', 1, 'http://img.example.cn/a.gif', 468, 60, "
        "'http://shop.example.cn/', '好店', 0, 0, 0, 0, '2099-01-01 00:00:00', '')");
  }
  int64_t GuardRows() { return Count("SELECT COUNT(*) FROM SqlIn"); }
};

struct Visit {
  const char* name;
  const char* path;
  const char* raw_query;
  const char* shown;  // a part of the page's own answer; nullptr: refused by the guard
};

const Visit kVisits[] = {
    {"shop_of_chris", "/sdindex.asp", "username=chris", "chris的小店"},
    {"shop_of_andy", "/sdindex.asp", "username=andy", "andy的小店"},
    {"shop_of_candy", "/sdxx.asp", "username=candy", "candy的小店"},
    {"shop_of_richard", "/sdlx.asp", "username=richard", "richard的小店"},
    {"shop_of_amanda", "/sdspzs.asp", "username=amanda", "amanda的小店"},
    // Page 2 of searches, as the pagers link them (GBK in the link).
    {"search_android", "/search1.asp", "page=1&class1=&class2=&leixing=&key=android", "iPhone(港版)"},
    {"search_iphone_hk", "/search1.asp", "page=1&class1=&class2=&leixing=&key=iPhone%28%B8%DB%B0%E6%29",
     "iPhone(港版)"},
    {"search_type_page_keyword", "/search.asp", "page=1&leixing=1&class1=&class2=&key=iPhone%28", "iPhone(港版)"},
    {"ad_top_mid", "/ads/ad.asp", "adid=top_mid", "img.example.cn/a.gif"},
    // Still refused.
    {"shop_and_1_1", "/sdindex.asp", "username=chris%27+and+1%3D1", nullptr},
    {"shop_semicolon", "/sdindex.asp", "username=chris;", nullptr},
    {"search_category_and", "/search1.asp", "page=1&class1=1+and+1%3D1&key=android", nullptr},
    {"search_type_select", "/search.asp", "page=1&leixing=1+union+select+1&key=a", nullptr},
    {"ad_quote", "/ads/ad.asp", "adid=top_mid%27", nullptr},
    {"ad_or_count", "/ads/openad.asp", "adid=1+or+count(1)", nullptr},
};

class GuardVisit : public GuardOnPages, public ::testing::WithParamInterface<const Visit*> {};

TEST_P(GuardVisit, PassesOrdinaryValuesAndRefusesWhatSqlIsMadeOf) {
  const Visit& v = *GetParam();
  const PageResult r = Get(v.path).RawQuery(v.raw_query).Send();
  EXPECT_EQ(r.status, 200);
  if (v.shown != nullptr) {
    EXPECT_EQ(r.body.find(kAlert), std::string::npos) << r.body;
    EXPECT_NE(r.body.find(v.shown), std::string::npos) << r.body;
    EXPECT_EQ(GuardRows(), 0);
  } else {
    EXPECT_TRUE(r.body.starts_with("<Script Language=JavaScript>alert('SQL防注入系统提示你↓")) << r.body;
    EXPECT_EQ(GuardRows(), 1);
  }
  EXPECT_EQ(ErrorLog(), "");
}

INSTANTIATE_TEST_SUITE_P(Visits, GuardVisit, ::testing::ValuesIn([] {
                           std::vector<const Visit*> visits;
                           for (const Visit& v : kVisits) visits.push_back(&v);
                           return visits;
                         }()),
                         [](const auto& info) { return std::string(info.param->name); });

// The shop link of a member's own menu opens the shop.
TEST_F(GuardOnPages, TheMenuLinkToAMembersOwnShopOpensIt) {
  const PageResult menu = Get("/user.asp").MemberLogin("chris", Scalar("SELECT id FROM [user] WHERE username = 'chris'").Text()).Send();
  const std::string link = "sdindex.asp?username=chris";
  ASSERT_NE(menu.body.find(link), std::string::npos) << menu.body;
  EXPECT_NE(Get("/" + link).Send().body.find("chris的小店"), std::string::npos);
  EXPECT_EQ(GuardRows(), 0);
}

}  // namespace
}  // namespace tarvenix
