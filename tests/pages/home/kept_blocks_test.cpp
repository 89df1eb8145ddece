// The home page's bands are kept between visits while the rows they were
// made from read the same. A change to any value a block shows, or to the
// rows its query selects, must show on the next visit; the visits before
// the change make sure the bands were kept first.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "pages/home/home_fixture.h"

namespace tarvenix {
namespace {

using frame_testing::Between;

class KeptBlocks : public testing::HomeTest {};

struct Change {
  const char* name;
  std::string statement;
  Params params;
  std::function<std::string(const std::string&)> section;
  std::string shown;   // in the section after the change ("" for none)
  std::string hidden;  // no longer in the section after it ("" for none)
};

TEST_F(KeptBlocks, EveryChangeToWhatABlockShowsShowsOnTheNextVisit) {
  const int64_t fridge = InsertNotice({{"class1", 5}, {"biaoti", "旧冰箱"}, {"tj", "tui"}});
  const int64_t other = InsertNotice({{"class1", 20}, {"biaoti", "其他帖"}, {"tj", "ttui"}, {"tupian", "a.jpg"}});
  const int64_t announcement = InsertGonggao("公告一", 0);
  const int64_t news = InsertGonggao("新闻一", 1);
  const int64_t shop = InsertShop("店主", "小店", 0);

  const auto latest = [](const std::string& b) { return Between(b, "index_r7_c4.jpg", "□ 总计出售信息数："); };
  const auto counts = [](const std::string& b) { return Between(b, "index_r7_c4.jpg", "index_r10_c1.jpg"); };
  const auto showcase = [](const std::string& b) { return Between(b, "index_r10_c1.jpg", "index_r12_c1.jpg"); };
  const auto announcements = [](const std::string& b) { return Between(b, "index_r2_c1.jpg", "index_r3_c11.jpg"); };
  const auto recommended = [](const std::string& b) { return Between(b, "index_r3_c11.jpg", "index_r7_c2.jpg"); };
  const auto shops = [](const std::string& b) { return Between(b, "ad/adceshi.gif", "index_r17_c7.jpg"); };
  const auto industry_news = [](const std::string& b) { return Between(b, "index_r17_c7.jpg", "index_r21_c1.jpg"); };
  const auto band_two = [](const std::string& b) { return Between(b, "index_r22_c1.jpg", "index_r27_c1.jpg"); };
  const std::string fridge_row = "href=xinfo.asp?dick=" + std::to_string(fridge) + " ";

  const Change changes[] = {
      {"a notice no longer approved leaves the latest notices", "UPDATE xinxi SET yz = 0 WHERE id = ?", {fridge},
       latest, "", fridge_row},
      {"a type's name in the settings", "UPDATE config SET leixing1 = '转让'", {}, latest, "[转让]", "[出售]"},
      {"a title colour", "UPDATE xinxi SET a = 'ABCDEF' WHERE id = ?", {other}, latest, "#ABCDEF", ""},
      {"pin days", "UPDATE xinxi SET b = 7 WHERE id = ?", {other}, latest, "images/num/7.gif", ""},
      {"an announcement highlighted", "UPDATE gonggao SET te = 1 WHERE id = ?", {announcement}, announcements,
       "<span class=\"STYLE7\">公告一", ""},
      {"a news item highlighted", "UPDATE gonggao SET te = 1 WHERE id = ?", {news}, industry_news,
       "<span class=\"STYLE7\">新闻一", ""},
      {"a recommendation withdrawn", "UPDATE xinxi SET tj = '' WHERE id = ?", {fridge}, recommended, "", "旧冰箱"},
      {"a member becomes VIP", "UPDATE [user] SET vip = 1 WHERE id = ?", {shop}, shops, "img/dian.gif", ""},
      {"a shop renamed", "UPDATE [user] SET sdname = '大店' WHERE id = ?", {shop}, shops, ">大店</a>", ">小店</a>"},
      {"a notice moved to category 24", "UPDATE xinxi SET class1 = 24 WHERE id = ?", {other}, band_two, "其他帖", ""},
      {"a showcase picture replaced", "UPDATE xinxi SET tupian = 'b.jpg' WHERE id = ?", {other}, showcase,
       "uptupian/b.jpg", "uptupian/a.jpg"},
      // (The fridge is no longer approved, so no box lists it.)
      {"a contact name", "UPDATE xinxi SET name = '李四' WHERE id = ?", {other}, band_two, "李四发布于", ""},
      {"a notice's type", "UPDATE xinxi SET leixing = 2 WHERE id = ?", {other}, counts, "总计求购信息数：1<", ""},
      {"a notice deleted", "DELETE FROM xinxi WHERE id = ?", {other}, counts,
       "站内总计信息数：<span class=\"STYLE7\">1<", ""},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    const std::string before = HomeBody();
    ASSERT_EQ(HomeBody(), before);
    Db().Execute(c.statement, c.params);
    const std::string section = c.section(HomeBody());
    if (!c.shown.empty()) {
      EXPECT_NE(section.find(c.shown), std::string::npos) << section;
    }
    if (!c.hidden.empty()) {
      EXPECT_EQ(section.find(c.hidden), std::string::npos) << section;
    }
  }
  EXPECT_EQ(ErrorLog(), "");
}

}  // namespace
}  // namespace tarvenix
