// Announcements and industry news: the lists, the entry handlers, the
// editors and the deletions.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "admin/content/content_fixture.h"

namespace tarvenix {
namespace {

using testing::Has;
using testing::PageResult;

// The lone carriage return after the script tag is part of the answer, and the bodies are compared
// whole. The two texts differ in their message and in the list they lead back to.
const std::string kAnnouncementAdded =
    "<script language=JavaScript>\ralert('增加公告成功！');window.location='listgonggao.asp'</script>";
const std::string kNewsAdded =
    "<script language=JavaScript>\ralert('增加信息成功！');window.location='listnews.asp'</script>";

class GonggaoAdmin : public testing::ContentTest {
 protected:
  // Counts both kinds together, so a refused entry cannot go unnoticed by being stored under the
  // other kind.
  int64_t ItemCount() { return Count("SELECT COUNT(*) FROM gonggao"); }
};

// One submission to an entry handler. An empty biaoti, neirong or te means that the field is not
// sent at all, not that it is sent empty. The answer is the whole expected body.
struct AddCase {
  const char* name;
  const char* address;
  const char* biaoti;
  const char* neirong;
  const char* te;
  std::string answer;
  int64_t stored_kind;  // -1: nothing stored
  friend void PrintTo(const AddCase& c, std::ostream* os) { *os << c.name; }
};

class GonggaoAdminAdd : public GonggaoAdmin, public ::testing::WithParamInterface<AddCase> {};

// The form always claims leixing 5, yet the stored rows must have 0 or 1. The kind therefore comes
// from the handler that was called and not from the browser.
TEST_P(GonggaoAdminAdd, StoresATitledTextOfItsKindOnly) {
  const AddCase& c = GetParam();
  auto call = admin.Post(c.address).Form("leixing", "5");
  if (*c.biaoti) call.Form("biaoti", c.biaoti);
  if (*c.neirong) call.Form("neirong", c.neirong);
  if (*c.te) call.Form("te", c.te);
  EXPECT_EQ(call.Send().body, c.answer);
  // A refusal needs no more than an empty table, and the query below would have no valid kind to
  // look for.
  if (c.stored_kind < 0) {
    EXPECT_EQ(ItemCount(), 0);
    return;
  }
  // The title and text are matched exactly as sent: " 放假 " keeps its blanks, unlike a guestbook
  // answer, and the line break and tags of the text stay. The flag can be fixed at 1 because both
  // cases that store anything send 1.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM gonggao WHERE biaoti = ? AND neirong = ? AND te = 1 AND leixing = ? "
                  "AND data >= datetime('now', 'localtime', '-1 minute')",
                  {c.biaoti, c.neirong, c.stored_kind}),
            1);
}

// The refusals also pin the order of the checks. NoTitle lacks the text as well and must get the
// message about the title. The two flag cases send a title and a text, so that only te is left to
// refuse.
INSTANTIATE_TEST_SUITE_P(
    Cases, GonggaoAdminAdd,
    ::testing::Values(
        AddCase{"Announcement", "/admin/addgonggaochk.asp", " 放假 ", "全体\r\n<b>休息</b>", "1", kAnnouncementAdded, 0},
        AddCase{"News", "/admin/news_addchk.asp", "行情", "上涨", "1", kNewsAdded, 1},
        AddCase{"NoTitle", "/admin/addgonggaochk.asp", "", "", "0", "请输入新闻标题!", -1},
        AddCase{"NoText", "/admin/news_addchk.asp", "标题", "", "0", "请输入新闻内容!", -1},
        AddCase{"FlagNotWhole", "/admin/addgonggaochk.asp", "标题", "正文", "abc", "显示方式错误！", -1},
        AddCase{"NoFlag", "/admin/news_addchk.asp", "标题", "正文", "", "显示方式错误！", -1}),
    [](const auto& info) { return std::string(info.param.name); });

// Two announcements and one news item share the table. The total of 2 shows that the count is
// limited to the page's kind, just as the rows are. The last argument decides the mark: 1 gives √
// and 0 gives ⅹ.
TEST_F(GonggaoAdmin, ListsShowTheirKindOldestFirstEscapedWithTheDisplayMark) {
  const int64_t red = InsertItem("<i>红</i>", 0, 1);
  const int64_t plain = InsertItem("普通", 0, 0);
  InsertItem("新闻一条", 1, 1);
  const PageResult r = AdminGet("/admin/listgonggao.asp");
  EXPECT_TRUE(Has(r.body, "&nbsp;网站公告管理"));
  EXPECT_TRUE(Has(r.body, "记录总数：<font color=\"#FFFF00\" style=\"background-color: #800000\">2</font>"));
  EXPECT_TRUE(Has(r.body, "&lt;i&gt;红&lt;/i&gt;</font> [<font color=\"#B00000\"><strong>√</strong></font>] "));
  EXPECT_TRUE(Has(r.body, "普通</font> [<font color=\"#0066FF\"><strong>ⅹ</strong></font>] "));
  // The older row's link must come first. The closing quote belongs to the search text, since
  // without it id 1 would also match the link of id 12.
  EXPECT_LT(r.body.find("GONGGAO.ASP?id=" + std::to_string(red) + "'"),
            r.body.find("GONGGAO.ASP?id=" + std::to_string(plain) + "'"));
  EXPECT_TRUE(Has(r.body, "editGONGGAO.ASP?id=" + std::to_string(red) + "\""));
  EXPECT_TRUE(Has(r.body, "delGONGGAO.ASP?id=" + std::to_string(red) +
                              "\" onClick=\"return confirm('您确定删除吗?此操作将不能恢复!');\""));
  EXPECT_FALSE(Has(r.body, "新闻一条"));

  // The same rows seen from the other side: the news list shows only the item of kind 1 and links
  // to its own entry form.
  const PageResult news = AdminGet("/admin/listnews.asp");
  EXPECT_TRUE(Has(news.body, "新闻一条"));
  EXPECT_TRUE(Has(news.body, "<a href=\"addnews.asp\">"));
  EXPECT_FALSE(Has(news.body, "普通"));
}

// Each form must name its own handler, because the handler decides the kind that is stored. With
// the two actions exchanged, announcements would be filed as news.
TEST_F(GonggaoAdmin, EntryFormsPostToTheirHandlers) {
  const PageResult a = AdminGet("/admin/addgonggao.asp");
  EXPECT_TRUE(a.body.starts_with("<title>增加公告</title>"));
  EXPECT_TRUE(Has(a.body, "action=\"addgonggaochk.asp\""));
  EXPECT_TRUE(Has(a.body, "添加首页公告"));
  const PageResult n = AdminGet("/admin/addnews.asp");
  EXPECT_TRUE(n.body.starts_with("<title>增加信息</title>"));
  EXPECT_TRUE(Has(n.body, "action=\"news_addchk.asp\""));
  EXPECT_FALSE(Has(n.body, " selected"));
}

// The item is of kind 1 but is opened and saved through the announcement editor. Its text contains
// a closing textarea tag, which would end the box early if it were not escaped.
TEST_F(GonggaoAdmin, EditorShowsTheStoredItemAndSavesItRedated) {
  const int64_t item = InsertItem("a \"b\" <c>", 1, 1, "第一行\r\n</textarea><b>");
  const std::string id = std::to_string(item);
  const PageResult form = admin.Get("/admin/editgonggao.asp").Query("id", id).Send();
  EXPECT_TRUE(form.body.starts_with("<title>修改公告新闻</title>"));
  EXPECT_TRUE(Has(form.body, "value=\"a &quot;b&quot; &lt;c&gt;\""));
  EXPECT_TRUE(Has(form.body, "<option value=\"1\" class=\"STYLE7\" selected>"));
  EXPECT_TRUE(Has(form.body, ">第一行\r\n&lt;/textarea&gt;&lt;b&gt;</textarea>"));
  EXPECT_TRUE(Has(form.body, "action=\"editGONGGAO.ASP?ok=1&id=" + id + "\""));

  // Either editor edits either kind; it returns to its own list.
  const PageResult saved = admin.Post("/admin/editgonggao.asp")
                               .Query("ok", "1")
                               .Query("id", id)
                               .Form("biaoti", "")
                               .Form("neirong", "新")
                               .Form("te", "0")
                               .Send();
  EXPECT_EQ(saved.body, "<script language=JavaScript>\ralert('编辑公告成功！');window.location='listgonggao.asp'</script>");
  // The joined value reads: empty title, new text, flag 0, kind 1. So the editor accepts an empty
  // title, which the entry handlers refuse, and leaves the kind alone although the announcement
  // page did the saving.
  EXPECT_EQ(Scalar("SELECT biaoti || '/' || neirong || '/' || te || '/' || leixing FROM gonggao WHERE id = ?", {item})
                .Text(),
            "/新/0/1");
  EXPECT_NE(Scalar("SELECT data FROM gonggao WHERE id = ?", {item}).Text(), "2024-03-05 09:07:02");

  // The flag is checked before anything is written: with te=abc the text must still be the one
  // from the save above and not "x".
  const PageResult bad = admin.Post("/admin/editnews.asp").Query("ok", "1").Query("id", id)
                             .Form("biaoti", "x").Form("neirong", "x").Form("te", "abc").Send();
  EXPECT_EQ(bad.body, "显示方式错误！");
  EXPECT_EQ(Scalar("SELECT neirong FROM gonggao WHERE id = ?", {item}).Text(), "新");
  EXPECT_EQ(ErrorLog(), "");

  // An id that is no number reads and stores nothing.
  EXPECT_EQ(admin.Get("/admin/editnews.asp").Query("id", id + " or 1=1").Send().body, "");
  // For such an id a save answers with an empty body, so neither the success script nor the
  // message about the flag appears.
  EXPECT_EQ(admin.Post("/admin/editnews.asp").Query("ok", "1").Query("id", "abc").Form("te", "1").Send().body, "");
}

// The title stands in its box escaped for the attribute alone, so a save
// without a change stores it as it was; a title an older form stored with
// "&#160;" for its blanks shows that text and keeps it.
TEST_F(GonggaoAdmin, EditorWritesTheTitleAsTheBrowserShouldSendItBack) {
  // Each pair gives the stored title and its form inside the value attribute. Decoding the
  // attribute once must return the stored text: "A&amp;B & C" is written as "A&amp;amp;B &amp; C",
  // since every ampersand is escaped, even one that already begins an entity.
  const struct {
    const char* stored;
    const char* attribute;
  } cases[] = {
      {"五一 放假  安排", "五一 放假  安排"},
      {"A&amp;B & C", "A&amp;amp;B &amp; C"},
      {"\"引号\" '单' <b>", "&quot;引号&quot; &#39;单&#39; &lt;b&gt;"},
      {"五一&#160;放假", "五一&amp;#160;放假"},
  };
  for (const auto& c : cases) {
    const std::string id = std::to_string(InsertItem(c.stored, 0));
    for (const char* editor : {"/admin/editgonggao.asp", "/admin/editnews.asp"}) {
      const PageResult form = admin.Get(editor).Query("id", id).Send();
      // The match runs from the field's name through to the style attribute, so the value has to
      // end exactly where expected and nothing can follow the title unnoticed.
      EXPECT_TRUE(Has(form.body, "name=\"biaoti\" size=\"40\" maxlength=\"50\" tabindex=\"1\" value=\"" +
                                     std::string(c.attribute) + "\" style="))
          << editor << " " << c.stored;
    }
  }
  EXPECT_EQ(ErrorLog(), "");
}

// Row a is an announcement but is deleted through the news page, so deletion goes by the id alone
// and the page only decides the message and the list it returns to. For an id that is no number
// the answer is the meta line and nothing else, and both rows stay.
TEST_F(GonggaoAdmin, DeletionTakesOneRowByANumberOnly) {
  const int64_t a = InsertItem("一", 0), b = InsertItem("二", 1);
  const std::string meta = "<meta http-equiv=\"Content-Language\" content=\"zh-cn\">\r\n";
  for (const char* id : {"1 or 1=1", "", "abc"}) {
    EXPECT_EQ(admin.Get("/admin/delgonggao.asp").Query("id", id).Send().body, meta) << id;
  }
  EXPECT_EQ(ItemCount(), 2);
  const PageResult r = admin.Get("/admin/delnews.asp").Query("id", std::to_string(a)).Send();
  EXPECT_TRUE(r.body.starts_with(meta +
                                 "<script language=JavaScript>\ralert('删除信息成功！');window.location='listnews.asp'"
                                 "</script>"));
  EXPECT_EQ(Count("SELECT COUNT(*) FROM gonggao WHERE id = ?", {a}), 0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM gonggao WHERE id = ?", {b}), 1);
}

}  // namespace
}  // namespace tarvenix
