// The public lists of notices outside the searches and category lists: the
// home page's category boxes, its recommended list and picture showcase,
// and the recommended lists of the left column ggg and the side column gg.
// Each shows the approved notices only, as the latest list does, expired
// ones included: every link it writes opens the notice.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "frame/fragments.h"
#include "includes/connection_fragments.h"
#include "pages/home/home_fixture.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

using frame_testing::Between;

// Runs one scenario over five places that list notices: it inserts approved, unapproved and
// expired notices, fetches the page, cuts out the section in question and compares the ids in its
// links with the ids expected. Each link found is then opened through xinfo.asp to see that the
// notice is not refused. The side column is reached through a small page registered here that runs
// conn and then gg.
class CarriesSideColumnForApproval : public Page {
 public:
  using Page::Page;
  void AspClassInit() override {
    fragment::conn(*this);
    fragment::gg(*this);
  }
};
// The registered name is what makes the path /test_approved_side_column.asp in the case table
// reach this page.
TARVENIX_PAGE("test_approved_side_column", CarriesSideColumnForApproval);

// xinfo.asp's text for a notice it will not show; a listed link must never lead to it.
constexpr std::string_view kRefused = "参数错误、记录已经删除或该信息没有通过管理员认证！";

class ApprovedLists : public testing::HomeTest {};

TEST_F(ApprovedLists, ListOnlyNoticesTheirLinksOpen) {
  // The tj value goes on every notice of the case, section cuts the list out of the whole body,
  // and link is the start of a tag up to the id. Cutting first matters because the home page
  // carries several lists whose links look alike.
  struct Case {
    const char* name;
    std::string tj;
    std::string path;
    std::function<std::string(const std::string&)> section;
    std::string_view link;
  };
  const Case cases[] = {
      {"home category box", "", "/index.asp",
       [](const std::string& b) { return Between(b, "index_r12_c1.jpg", "index_r40_c1.jpg"); },
       testing::kTitledNoticeLink},
      {"home recommended list", "tui", "/index.asp",
       [](const std::string& b) { return Between(b, "index_r3_c11.jpg", "index_r7_c2.jpg"); }, testing::kNoticeLink},
      {"home picture showcase", "ttui", "/index.asp",
       [](const std::string& b) { return Between(b, "index_r10_c1.jpg", "index_r12_c1.jpg"); },
       "<td align=\"center\"><a href=\"xinfo.asp?dick="},
      {"left column's recommended list", "tui", "/search1.asp",
       [](const std::string& b) {
         return Between(b, "<td width=\"202\" bgcolor=\"#FFFFFF\">",
                        "</td>\r\n        <td width=\"6\" background=\"img/gggtui_3.jpg\">");
       },
       testing::kNoticeLink},
      {"side column's recommended list", "tui", "/test_approved_side_column.asp",
       [](const std::string& b) {
         return Between(b, "image/lei.gif\" width=\"186\" height=\"52\"></td>\r\n  </tr>\r\n  <tr>\r\n    <td>",
                        "</td>\r\n  </tr>");
       },
       "<li><a href=\"xinfo.asp?dick="},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Three cases share the value "tui", so rows left from an earlier one would be listed again
    // and break the exact comparison of ids.
    Db().Execute("DELETE FROM xinxi");
    // Returns the id as text, ready to compare with link keys. The notices of a case differ only
    // in yz and dqsj, so nothing else can explain why one is listed and another is not.
    auto notice = [&](Variant yz, const Variant& dqsj) {
      return std::to_string(
          InsertNotice({{"class1", 20}, {"tj", c.tj}, {"yz", yz}, {"dqsj", dqsj}, {"biaoti", "列表信息"}}));
    };
    const std::string approved = notice(1, DateAdd("d", 30, Now()).Text());
    notice(0, DateAdd("d", 30, Now()).Text());  // waiting for approval
    notice(2, DateAdd("d", 30, Now()).Text());  // refused
    const std::string expired = notice(1, DateAdd("d", -3, Now()).Text());
    notice(0, DateAdd("d", -3, Now()).Text());
    // Records id, yz and llcs of every row, so that the comparison after the request shows whether
    // writing the list changed any of them. It has to be compared before the detail pages are
    // opened below.
    const std::string before = Scalar("SELECT group_concat(id || ':' || yz || ':' || llcs) FROM xinxi").Text();

    const testing::PageResult r = Get(c.path).Send();
    EXPECT_EQ(r.status, 200);
    const std::vector<testing::ListLink> links = testing::Links(c.section(r.body), c.link);
    // The newest comes first: if the five rows had ids 1 to 5, the keys would be 4 and then 1.
    // Comparing whole vectors also catches a notice listed twice.
    EXPECT_EQ(testing::Keys(links), (std::vector<std::string>{expired, approved}));
    EXPECT_EQ(Scalar("SELECT group_concat(id || ':' || yz || ':' || llcs) FROM xinxi").Text(), before);
    for (const testing::ListLink& link : links) {
      const std::string detail = Get("/xinfo.asp").Query("dick", link.key).Send().body;
      EXPECT_EQ(detail.find(kRefused), std::string::npos) << link.key;
    }
  }
  EXPECT_EQ(ErrorLog(), "");
}

}  // namespace
}  // namespace tarvenix
