// A whole list row whose cells meet values they cannot show: each failing
// cell leaves nothing of itself, the rest of the row stands.
#include <gtest/gtest.h>

#include "pages/browse/notice_row.h"
#include "platform/db/recordset.h"
#include "runtime/page.h"
#include "runtime/registry.h"
#include "support/site_fixture.h"

namespace tarvenix::browse {
namespace {

// One row from a query of the values asked for: a stored row cannot hold
// a publish time that is no date.
class WritesOneNoticeRow : public Page {
 public:
  using Page::Page;
  void AspClassInit() override {
    conn.Open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + Server.MapPath("data/#data#.asp"));
    Recordset rows;
    rows.Open(
        "select 7 as id, '0' as tupian, '张先生' as name, ? as fbsj, '旧书' as biaoti, '0' as a, 0 as b, "
        "0 as c, 3 as leixing, 0.0 as jiage, 5 as llcs, 1 as hfcs, 0 as zt, '2001-01-01 00:00:00' as dqsj",
        conn, adOpenKeyset, adLockReadOnly, {std::string(Request("fbsj"))});
    settings.leixing[3] = "出租";  // the installation's type names are not read here
    const NoticeFields fields(rows);
    WriteNoticeRow(*this, fields);
    WriteTitleContent(*this, fields.title);
  }
};
TARVENIX_PAGE("test_writes_one_notice_row", WritesOneNoticeRow);

using NoticeRowFailures = testing::SiteTest;

TEST_F(NoticeRowFailures, APublishTimeThatIsNoDateDropsTheLinkAndTheDateOnly) {
  const std::string cell = "\" background=\"image/22.gif\">";
  const std::string row =
      "<tr>\r\n<td width=\"8%\" align=\"center\" bgcolor=\"#FBFBFB" + cell +
      "<font color=\"#008000\">[出租]</font></td>\r\n"
      "<td width=\"46%\" align=\"left\" bgcolor=\"#FFFFFF" + cell + "旧书</a></td>\r\n"
      "<td width=\"8%\" align=\"center\" bgcolor=\"#FBFBFB" + cell + "面 议</td>\r\n"
      "<td width=\"7%\" align=\"center\" bgcolor=\"#FFFFFF" + cell + "5/1</td>\r\n"
      "<td width=\"16%\" align=\"center\" bgcolor=\"#FBFBFB" + cell + "</td>\r\n"
      "<td width=\"6%\" align=\"center\" bgcolor=\"#FFFFFF" + cell + "<font color=\"#0066FF\">未完</font></td>\r\n"
      "<td width=\"9%\" align=\"center\" bgcolor=\"#FBFBFB" + cell + "<font color=\"#414141\">已失效</font></td></tr>\r\n";
  EXPECT_EQ(Get("/test_writes_one_notice_row.asp").Query("fbsj", "no date").Send().body, row + "旧书</a>");
  // The date cell's procedure logs its own failure; the link's is skipped.
  const auto entries = ErrorLogEntries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].rfind("\\test_writes_one_notice_row:dicksj  ", 0), 0u) << entries[0];

  const std::string linked = Get("/test_writes_one_notice_row.asp").Query("fbsj", "2001-02-03 04:05:06").Send().body;
  EXPECT_NE(linked.find("<a target=\"_blank\" href=xinfo.asp?dick=7 title=\"张先生发布于2月3日\">旧书</a></td>"),
            std::string::npos)
      << linked;
  EXPECT_NE(linked.find("<font color=\"#353535\">2001-2-3</font></td>"), std::string::npos) << linked;
}

}  // namespace
}  // namespace tarvenix::browse
