// The newest-notices script: the ten latest approved notices as rows of one
// document.write, every value escaped for HTML and for the script string.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "frame/frame_test_support.h"
#include "platform/text/gbk.h"
#include "support/admin_login.h"
#include "support/site_fixture.h"

namespace tarvenix {
namespace {

using testing::PageResult;

class NewestNotices : public testing::SiteTest {
 protected:
  void SetUp() override {
    SiteTest::SetUp();
    SetInstallation("SitePublicAddress", "http://www.example.cn/");
    ASSERT_NO_FATAL_FAILURE(testing::LogInAsAdministrator(browser_));
  }
  int64_t Notice(const std::string& title, int day, int64_t yz = 1) {
    const int64_t id = frame_testing::InsertNotice(Db(), title, "", 1, yz);
    Db().Execute("UPDATE xinxi SET fbsj = printf('2024-03-%02d 08:00:00', ?) WHERE id = ?", {day, id});
    return id;
  }
  std::string Script() {
    std::ifstream in(SiteRoot() / "indexjs.js", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return GbkToUtf8(bytes.str());
  }
  std::string Row(int64_t id, const std::string& shown) {
    return "<tr><td width=\"300\" height=\"20\">·<a href=\"http://www.example.cn/xinfo.asp?dick=" +
           std::to_string(id) + "\" target=\"_blank\" class=\"toplist\">" + shown + "</a></td></tr>";
  }
  testing::Browser browser_ = NewBrowser();
};

TEST_F(NewestNotices, NoApprovedNoticeGivesAnEmptyWrite) {
  Notice("waiting", 1, 0);
  const PageResult r = browser_.Get("/admin/indexjs.asp").Send();
  // Said on the page, without an alert.
  EXPECT_EQ(r.body.rfind("\r\n<p class=\"style2\">JS调用文件生成成功!</p>\r\n", 0), 0u);
  EXPECT_EQ(r.body.find("alert("), std::string::npos);
  EXPECT_NE(r.body.find("ershou/indexjs.js"), std::string::npos);
  EXPECT_EQ(Script(), "document.write('');\r\n");
}

TEST_F(NewestNotices, WritesTheTenLatestApprovedEscaped) {
  std::string expected = "document.write('";
  std::vector<int64_t> ids;
  for (int day = 1; day <= 12; ++day) ids.push_back(Notice("notice " + std::to_string(day), day));
  const int64_t tricky = Notice("  it's <b>\\ \"x\" & y ", 20);
  Notice("waiting newest", 28, 0);

  ASSERT_EQ(browser_.Get("/admin/indexjs.asp").Send().status, 200);
  expected += Row(tricky, "it\\'s &lt;b&gt;\\\\ &quot;x&quot; &amp; y");
  for (int day = 12; day >= 4; --day) expected += Row(ids[day - 1], "notice " + std::to_string(day));
  expected += "');\r\n";
  EXPECT_EQ(Script(), expected);

  // A second run with nothing changed leaves the same file.
  browser_.Get("/admin/indexjs.asp").Send();
  EXPECT_EQ(Script(), expected);
}

TEST_F(NewestNotices, AFailedRunKeepsTheEarlierFile) {
  Notice("first", 1);
  browser_.Get("/admin/indexjs.asp").Send();
  const std::string earlier = Script();
  Db().Execute("ALTER TABLE xinxi RENAME TO xinxi_gone");
  const PageResult r = browser_.Get("/admin/indexjs.asp").Send();
  EXPECT_EQ(r.body, "\r\n");
  EXPECT_EQ(Script(), earlier);
  EXPECT_EQ(ErrorLogEntries().size(), 1u);

  // Nor does a run started from another site's page touch it.
  Db().Execute("ALTER TABLE xinxi_gone RENAME TO xinxi");
  Notice("second", 2);
  const PageResult foreign = browser_.Get("/admin/indexjs.asp").Referer("http://evil.example/").Send();
  EXPECT_NE(foreign.body.find("请求不是来自本站的管理页面"), std::string::npos) << foreign.body;
  EXPECT_EQ(Script(), earlier);
  EXPECT_EQ(ErrorLogEntries().size(), 1u);
}

// Opened on its own (an address typed or kept, so no page of ours sent it)
// the page writes nothing and says how to start a run that writes: from the
// menu, or through its own link, which names our page.
TEST_F(NewestNotices, OpenedOnItsOwnSaysHowToWriteTheFile) {
  const int64_t id = Notice("first", 1);
  const PageResult r = browser_.Get("/admin/indexjs.asp").WithoutReferer().Send();
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body.rfind("\r\n<p class=\"style2\">请求不是来自本站的管理页面，操作没有完成！请从管理菜单的“调用最新信息”打开本页，"
                         "或点击<a href=\"indexjs.asp\">生成JS调用文件</a>。</p>\r\n",
                         0),
            0u)
      << r.body;
  EXPECT_NE(r.body.find("首页代码调用说明"), std::string::npos);
  EXPECT_EQ(r.body.find("生成成功"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(SiteRoot() / "indexjs.js"));
  EXPECT_EQ(ErrorLog(), "");

  // Its link, followed from a page of ours, writes the file.
  const PageResult run = browser_.Get("/admin/indexjs.asp").Send();
  EXPECT_NE(run.body.find("JS调用文件生成成功!"), std::string::npos) << run.body;
  EXPECT_NE(Script().find(Row(id, "first")), std::string::npos);
}

}  // namespace
}  // namespace tarvenix
