// The approval popup: one prop approves one of the member's own notices and
// publishes it now; refusals charge nothing.
#include <gtest/gtest.h>

#include <string>

#include "pages/props/props_fixture.h"

namespace tarvenix {
namespace {

using testing::Has;

// Uses the approval prop on a notice through the popup and reads back the stock in d and the state
// of both notices. SetUp makes them unapproved, one for the logged-in member and one for another,
// whose notice must never change. State reduces a row to two digits, the approval and whether the
// publication time was renewed, so one comparison shows that both moved together or neither did.
const std::string kStyle = "<link rel=\"stylesheet\" type=\"text/css\" href=\"CSS.CSS\">\r\n";
const std::string kClose = "<body onLoad=\"setTimeout(window.close, 1000)\">\r\n";

class ApprovalPopup : public testing::PropsTest {
 protected:
  void SetUp() override {
    PropsTest::SetUp();
    notice = std::to_string(InsertNotice("zhang", {{"yz", 0}}));
    others = std::to_string(InsertNotice("li", {{"yz", 0}}));
  }
  testing::PageCall Use(std::string_view id, std::string_view choice) {
    return AsZhang(Post("/edit_xinxi_d.asp")).RawQuery("id=" + std::string(id) + "&dick=chk").Form("d", choice);
  }
  std::string State(const std::string& id) {
    // The time is compared as text, which works because the year comes first: 2024-03-05 gives 0
    // and a time written now gives 1.
    return Scalar("SELECT yz || ' ' || (fbsj > '2025') FROM xinxi WHERE id = ?", {id}).Text();
  }
  std::string notice, others;
};

TEST_F(ApprovalPopup, UsingAPropApprovesTheNoticeNow) {
  struct Case {
    std::string id;
    const char* choice;
    int64_t stock;
    std::string answer;
    int64_t stock_after;
    const char* state;  // yz, published now
  };
  // A posted 0 declines and keeps the prop, while an empty choice uses one just as 1 does.
  const Case cases[] = {
      {notice, "1", 2, kStyle + "使用道具成功，你的信息已经通过了验证！" + kClose, 1, "1 1"},
      {notice, "", 2, kStyle + "使用道具成功，你的信息已经通过了验证！" + kClose, 1, "1 1"},
      {notice, "0", 2, kStyle + "你选择了不使用，请进行其他操作！" + kClose, 2, "0 0"},
      {notice, "1", 0, kStyle + "没有足够的道具！" + kClose, 0, "0 0"},
      {others, "1", 2, kStyle + "参数错误！", 2, "0 0"},
      {"1.5", "1", 2, kStyle + "参数错误！", 2, "0 0"},
      {"-1", "1", 2, kStyle + "参数错误！", 2, "0 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id + " " + c.choice);
    SetMember(0, 0, 0, 0, 0, c.stock);
    // Both notices go back to unapproved and an old time; otherwise one case's approval could pass
    // for the next one's.
    Db().Execute("UPDATE xinxi SET yz = 0, fbsj = '2024-03-05 09:07:02'");
    EXPECT_EQ(Use(c.id, c.choice).Send().body, c.answer);
    EXPECT_EQ(Member("d"), c.stock_after);
    EXPECT_EQ(State(notice), c.state);
    EXPECT_EQ(State(others), "0 0");
  }
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(ApprovalPopup, TheFormOffersTheChoiceWhileThereIsAStock) {
  SetMember(0, 0, 0, 0, 0, 1);
  auto r = AsZhang(Get("/edit_xinxi_d.asp")).Query("id", notice).Send();
  EXPECT_TRUE(Has(r.body, "你现在还有1个"));
  // The form preselects 0, so sending it untouched spends nothing.
  EXPECT_TRUE(Has(r.body, "<option selected value=\"0\">不使用</option>"));
  // A negative stock still gets the page, with a note in place of the choice; a stock of exactly 0
  // gets the closing message instead.
  SetMember(0, 0, 0, 0, 0, -1);
  r = AsZhang(Get("/edit_xinxi_d.asp")).Query("id", notice).Send();
  EXPECT_TRUE(Has(r.body, "你现在还有-1个"));
  EXPECT_TRUE(Has(r.body, "<font color=\"#767676\">没有道具</font>"));
  SetMember(0, 0, 0, 0, 0, 0);
  EXPECT_EQ(AsZhang(Get("/edit_xinxi_d.asp")).Query("id", notice).Send().body,
            kStyle + "你还没有道具，请先购买道具！" + kClose);
}

}  // namespace
}  // namespace tarvenix
