// The title-colour popup: its form page, the colours it stores, what it
// refuses without charging, and posts at once that never spend more props
// than the member holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pages/props/props_fixture.h"

namespace tarvenix {
namespace {

using testing::Has;
using testing::Occurrences;

// Drives the title-colour popup, its form by GET and its change by POST, mostly comparing whole
// bodies so that the closing script is checked along with the wording. SetUp makes one notice for
// the logged-in member and one for another member; the second serves both for the ownership
// refusal and to show that a change stays on its own row. The storing cases reset the stock in a
// and the stored colours before each post, then read both back.
const std::string kStyle = "<link rel=\"stylesheet\" type=\"text/css\" href=\"CSS.CSS\">\r\n";
// Follows the answers that finish the popup's business, success and an empty stock; a parameter
// error comes without it and leaves the window open.
const std::string kClose = "<body onLoad=\"setTimeout(window.close, 1000)\">\r\n";

class ColourPopup : public testing::PropsTest {
 protected:
  void SetUp() override {
    PropsTest::SetUp();
    notice = std::to_string(InsertNotice("zhang"));
    others = std::to_string(InsertNotice("li"));
  }
  testing::PageCall Choose(std::string_view id, std::string_view colour) {
    // The id and dick travel in the query, as in the form's action, and only the colour is in the
    // body.
    return AsZhang(Post("/edit_xinxi_a.asp")).RawQuery("id=" + std::string(id) + "&dick=chk").Form("a", colour);
  }
  std::string Colour(const std::string& id) { return Scalar("SELECT a FROM xinxi WHERE id = ?", {id}).Text(); }
  std::string notice, others;
};

TEST_F(ColourPopup, TheFormShowsTheStockAndTheTwentyNineChoices) {
  SetMember(0, 0, 2, 0, 0, 0);
  const auto r = AsZhang(Get("/edit_xinxi_a.asp")).Query("id", notice).Send();
  EXPECT_TRUE(r.body.starts_with(kStyle));
  EXPECT_TRUE(Has(r.body, "此前该信息<font color=\"#DB0000\">没有使用</font>"));
  EXPECT_TRUE(Has(r.body, "你现在还有2个"));
  EXPECT_TRUE(Has(r.body, "<form method=\"POST\" action=\"?id=" + notice + "&amp;dick=chk\">"));
  EXPECT_EQ(Occurrences(r.body, "<option"), 29u);
  EXPECT_TRUE(Has(r.body, "<option value=\"3388aa\" style=\"background: #3388aa\"></option>"));
}

TEST_F(ColourPopup, TheFormPageAnswers) {
  struct Case {
    int64_t stock;
    std::string id;
    std::string answer;
  };
  SetMember(0, 0, 1, 0, 0, 0);
  const Case cases[] = {
      {1, others, kStyle + "参数错误！"},  // another member's notice
      {1, "", kStyle + "参数错误！"},
      {1, "1.5", kStyle + "参数错误！"},
      {0, notice, kStyle + "你还没有道具，请先购买道具！" + kClose},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    SetMember(0, 0, c.stock, 0, 0, 0);
    EXPECT_EQ(AsZhang(Get("/edit_xinxi_a.asp")).Query("id", c.id).Send().body, c.answer);
  }
}

TEST_F(ColourPopup, AListedChoiceCostsOnePropAndIsStored) {
  struct Case {
    std::string id, colour;
    std::string answer;
    const char* stored;  // the notice's colour after
    int64_t stock_after;
  };
  // Matching is exact but for outer spaces: " 0 " is stored as 0, while a leading # or capitals
  // are refused and cost nothing.
  const Case cases[] = {
      {notice, "ff0000", kStyle + "修改标题颜色成功！" + kClose, "ff0000", 1},
      {notice, " 0 ", kStyle + "修改标题颜色成功！" + kClose, "0", 1},  // 不使用 costs one too
      {notice, "#ff0000", kStyle + "参数错误！", "5", 2},
      {notice, "FF0000", kStyle + "参数错误！", "5", 2},
      {notice, "", kStyle + "参数错误！", "5", 2},
      {others, "ff0000", kStyle + "参数错误！", "5", 2},
      {"-1", "ff0000", kStyle + "参数错误！", "5", 2},
      {"1.5", "ff0000", kStyle + "参数错误！", "5", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id + " " + c.colour);
    SetMember(0, 0, 2, 0, 0, 0);
    // Both notices start at 5, a value no case posts, so a write to the wrong row or by a refused
    // post would show.
    Db().Execute("UPDATE xinxi SET a = '5'");
    EXPECT_EQ(Choose(c.id, c.colour).Send().body, c.answer);
    EXPECT_EQ(Colour(notice), c.stored);
    EXPECT_EQ(Colour(others), "5");
    EXPECT_EQ(Member("a"), c.stock_after);
  }
  SetMember(0, 0, 0, 0, 0, 0);
  EXPECT_EQ(Choose(notice, "ff0000").Send().body, kStyle + "没有足够的道具！" + kClose);
  // The stock is still 0 here, so this answer also shows that the origin is judged before the
  // stock.
  EXPECT_EQ(Choose(notice, "ff0000").Header("Origin", "http://evil.example").Send().body, kStyle + "参数错误！");
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(ColourPopup, PostsAtOnceSpendNoMoreThanTheStock) {
  SetMember(0, 0, 3, 0, 0, 0);
  std::vector<HttpRequest> requests;
  // The same colour on the same notice still costs a prop for each success, so 12 posts against 3
  // props give three.
  for (int i = 0; i < 12; ++i) requests.push_back(Choose(notice, "ff0000").Build());
  int done = 0;
  for (const auto& r : AllAtOnce(requests)) done += Has(r.body, "修改标题颜色成功！");
  EXPECT_EQ(done, 3);
  EXPECT_EQ(Member("a"), 0);
}

}  // namespace
}  // namespace tarvenix
