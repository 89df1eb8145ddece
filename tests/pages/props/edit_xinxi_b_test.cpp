// The pin popup: days moved from the stock onto the notice and taken back,
// the bound of its list, what it refuses, and moves sent at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pages/props/props_fixture.h"

namespace tarvenix {
namespace {

using testing::Has;
using testing::Occurrences;

// Exercises the pin popup, where days pass between the member's stock in b and the notice's own b.
// The form test reads the list built from both numbers, and the move tests post values to it: a
// positive one puts days on the notice, a negative one brings them back to the stock. SetDays
// writes to both notices, so the other member's row shows whether a move strayed. The full answers
// below are compared whole, which also settles whether the window closes.
const std::string kStyle = "<link rel=\"stylesheet\" type=\"text/css\" href=\"CSS.CSS\">\r\n";
const std::string kClose = "<body onLoad=\"setTimeout(window.close, 1000)\">\r\n";
const std::string kDone = kStyle + "修改信息置顶道具成功！" + kClose;
const std::string kRefused = kStyle + "参数错误！";
const std::string kNotEnough = kStyle + "没有足够的道具！" + kClose;

class PinPopup : public testing::PropsTest {
 protected:
  void SetUp() override {
    PropsTest::SetUp();
    notice = std::to_string(InsertNotice("zhang"));
    others = std::to_string(InsertNotice("li"));
  }
  testing::PageCall Move(std::string_view id, std::string_view days) {
    return AsZhang(Post("/edit_xinxi_b.asp")).RawQuery("id=" + std::string(id) + "&dick=chk").Form("b", days);
  }
  void SetDays(int64_t days) { Db().Execute("UPDATE xinxi SET b = ?", {days}); }
  int64_t Days(const std::string& id) { return Scalar("SELECT b FROM xinxi WHERE id = ?", {id}).Integer(); }
  std::string notice, others;
};

TEST_F(PinPopup, TheListTakesBackTheDaysAndOffersOneToTheStockAtMostTheBound) {
  SetMember(0, 0, 0, 5, 0, 0);
  SetDays(3);
  auto r = AsZhang(Get("/edit_xinxi_b.asp")).Query("id", notice).Send();
  EXPECT_TRUE(Has(r.body, "此前该信息使用了3个"));
  // The first option is minus the days on the notice, so choosing not to use the prop posts -3 and
  // takes back all three.
  EXPECT_TRUE(Has(r.body, "<select size=\"1\" name=\"b\">\r\n<option value=\"-3\">不使用</option>\r\n<option value=\"1\">1</option>"));
  // One option to take the days back and five for the stock of 5.
  EXPECT_EQ(Occurrences(r.body, "<option"), 6u);

  SetMember(0, 0, 0, 200000, 0, 0);
  r = AsZhang(Get("/edit_xinxi_b.asp")).Query("id", notice).Send();
  EXPECT_EQ(Occurrences(r.body, "<option"), 1000u);
  EXPECT_LT(r.raw_body.size(), 1000000u);

  // With no stock the form is withheld, even though three days are still on the notice.
  SetMember(0, 0, 0, 0, 0, 0);
  EXPECT_EQ(AsZhang(Get("/edit_xinxi_b.asp")).Query("id", notice).Send().body,
            kStyle + "你还没有道具，请先购买道具！" + kClose);
}

TEST_F(PinPopup, MovesDaysBothWays) {
  struct Case {
    std::string id;
    const char* posted;
    int64_t days;  // the notice's before
    const std::string& answer;
    int64_t stock_after, days_after;
  };
  // Days come back all at once: with 3 on the notice, -3 lifts the stock from 5 to 8, while -2 is
  // refused. With none on it, -0 succeeds and moves nothing, but a plain 0 against 3 days is
  // refused.
  const Case cases[] = {
      {notice, "2", 3, kDone, 3, 5},   {notice, "-3", 3, kDone, 8, 0},   {notice, "-0", 0, kDone, 5, 0},
      {notice, "5", 0, kDone, 0, 5},   {notice, "6", 0, kNotEnough, 5, 0}, {notice, "-2", 3, kRefused, 5, 3},
      {notice, "0", 3, kRefused, 5, 3}, {notice, "1.5", 3, kRefused, 5, 3}, {notice, "", 3, kRefused, 5, 3},
      {others, "2", 3, kRefused, 5, 3}, {"1.5", "2", 3, kRefused, 5, 3},  {"-1", "2", 3, kRefused, 5, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id + " " + c.posted);
    SetMember(0, 100, 0, 5, 0, 0);  // the points taking days back costs
    SetDays(c.days);
    EXPECT_EQ(Move(c.id, c.posted).Send().body, c.answer);
    EXPECT_EQ(Member("b"), c.stock_after);
    EXPECT_EQ(Days(notice), c.days_after);
    EXPECT_EQ(Days(others), c.days);
  }
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(PinPopup, MovesAtOnceTakeNoMoreThanTheStock) {
  SetMember(0, 0, 0, 3, 0, 0);
  std::vector<HttpRequest> requests;
  for (int i = 0; i < 10; ++i) requests.push_back(Move(notice, "1").Build());
  int done = 0;
  for (const auto& r : AllAtOnce(requests)) done += r.body == kDone;
  EXPECT_EQ(done, 3);
  EXPECT_EQ(Member("b"), 0);
  // The three single days must add up on the notice; a lost update would leave fewer here although
  // the stock had fallen to 0.
  EXPECT_EQ(Days(notice), 3);
}

}  // namespace
}  // namespace tarvenix
