// The recommendation popup and its save.
#include <gtest/gtest.h>

#include <string>

#include "admin/notices/notices_fixture.h"

namespace tarvenix {
namespace {

using testing::Has;

// This is the tail of an answer that carries a message: the popup closes itself after 2000
// milliseconds. An answer equal to kStyle alone has neither message nor timer, so comparing whole
// bodies tells the two apart.
const std::string kClose = "<body onload=\"setTimeout(window.close, 2000)\">\r\n";
const std::string kStyle = "<link href=\"../css.CSS\" rel=\"stylesheet\" type=\"text/css\">";

// Save returns the page's answer and Tj reads the column straight from the table, so a test can
// check what the page says and what was stored separately.
class AdminRecommendation : public testing::AdminNoticesTest {
 protected:
  testing::PageResult Save(std::string_view id, std::string_view tj) {
    return admin.Post("/admin/xinxi_tjchk.asp").Query("id", id).Form("tj", tj).Send();
  }
  std::string Tj(const std::string& id) { return Scalar("SELECT tj FROM xinxi WHERE id = ?", {id}).Text(); }
};

TEST_F(AdminRecommendation, ThePopupOffersBothBlocksForTheNotice) {
  const std::string id = NewNotice({{"tj", "ttui"}});
  // The id is sent with a space on both sides while the expected form action holds it bare, so the
  // page has to trim it.
  const auto r = admin.Get("/admin/xinxi_tj.asp").Query("id", " " + id + " ").Send();
  EXPECT_TRUE(Has(r.body, "<form method=\"POST\" action=\"xinxi_tjchk.asp?id=" + id + "\">"));
  EXPECT_TRUE(Has(r.body, "<option value=\"tui\">信息推荐</option>\n    <option value=\"ttui\">图片推荐</option>"));
  // The notice already holds ttui, yet neither option is marked as the current one.
  EXPECT_FALSE(Has(r.body, "selected"));
  for (const char* bad : {"", "x", "1 or 1=1"}) EXPECT_EQ(admin.Get("/admin/xinxi_tj.asp").Query("id", bad).Send().body, "<li>参数错误！");
}

TEST_F(AdminRecommendation, StoresTheTrimmedChoice) {
  const std::string id = NewNotice({{"tj", "tui"}});
  EXPECT_EQ(Save(id, " ttui ").body, kStyle + "<li>推荐成功！" + kClose);
  EXPECT_EQ(Tj(id), "ttui");
  // Saving the value that is already stored still counts as success. Only the id without a row,
  // 999999 below, gets the parameter error.
  EXPECT_EQ(Save(id, "ttui").body, kStyle + "<li>推荐成功！" + kClose);
  EXPECT_EQ(Tj(id), "ttui");
  EXPECT_EQ(Save("999999", "tui").body, kStyle + "<li>参数错误！" + kClose);
}

TEST_F(AdminRecommendation, NothingIsStoredForNoIdAnotherSiteOrAValueTooLong) {
  const std::string id = NewNotice({{"tj", "tui"}});
  for (const char* bad : {"", "1 or 1=1", "-1"}) EXPECT_EQ(Save(bad, "ttui").body, kStyle);
  EXPECT_EQ(Save(id, "ttuix").body, kStyle);
  // Three unusable ids and one five-character value make four entries. The count is taken before
  // the foreign post, so it says nothing about that one.
  EXPECT_EQ(ErrorLogEntries().size(), 4u);
  const auto foreign =
      admin.Post("/admin/xinxi_tjchk.asp").Query("id", id).Form("tj", "ttui").Header("Origin", "http://evil.example").Send();
  EXPECT_EQ(foreign.body, kStyle + "<li>请求不是来自本站的管理页面，操作没有完成！" + kClose);
  EXPECT_EQ(Tj(id), "tui");
}

}  // namespace
}  // namespace tarvenix
