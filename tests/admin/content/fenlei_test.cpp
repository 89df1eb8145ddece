// The category and region lists: adding a top row, deleting it with what
// hangs on it, and the list with its folded children.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "admin/content/content_fixture.h"

namespace tarvenix {
namespace {

using testing::Has;
using testing::PageResult;

// Exercises the two top-level lists through their pages and checks the result in the tables. Most
// tests insert their own rows, send one request as the administrator, and then compare both the
// answer's text and what is left in the tables. Categories and provinces share the page logic but
// differ on deletion: a category takes its notices along, a province leaves them.
class CategoryRegionLists : public testing::ContentTest {
 protected:
  // dick=class1 in the address is what makes the list page add a row; without it the page shows
  // the list.
  PageResult AddCategory(std::string_view name, std::string_view paixu = "0") {
    return admin.Post("/admin/fenlei.asp").Query("dick", "class1").Form("class1", name).Form("paixu", paixu).Send();
  }
  // Includes the rows the site starts with, so tests compare it with an earlier count.
  int64_t Categories() { return Count("SELECT COUNT(*) FROM class1"); }
};

struct AddCase {
  const char* name;
  const char* posted;
  const char* paixu;
  const char* answer;  // what follows the folding script
  // Whether the count must grow by one or stay as it was.
  bool stored;
  friend void PrintTo(const AddCase& c, std::ostream* os) { *os << c.name; }
};

class CategoryRegionAdd : public CategoryRegionLists, public ::testing::WithParamInterface<AddCase> {};

TEST_P(CategoryRegionAdd, StoresATrimmedNewNameOnly) {
  const AddCase& c = GetParam();
  // Gives the case "Again" a name to collide with: its posted "  家电 " matches once trimmed.
  InsertTop("class1", "家电");
  // Counted after the insert above, which must not pass for a stored row.
  const int64_t before = Categories();
  const PageResult r = AddCategory(c.posted, c.paixu);
  EXPECT_TRUE(r.body.starts_with("<script language=\"javascript\">")) << r.body;
  // Checks the start of the script and what follows its end, and leaves the script's own content
  // open.
  EXPECT_TRUE(r.body.ends_with("</script>\r\n" + std::string(c.answer))) << r.body;
  EXPECT_EQ(Categories(), before + (c.stored ? 1 : 0));
  // Refusals are answers to the administrator and not errors, so none of the cases may log
  // anything.
  EXPECT_EQ(ErrorLog(), "");
}

// A blank sort number is refused here as not whole, while the handlers for children count it among
// the empty fields. A repeated name waits two seconds before the refresh, a success one.
INSTANTIATE_TEST_SUITE_P(
    Cases, CategoryRegionAdd,
    ::testing::Values(
        AddCase{"New", "  手机 ", " 7 ", "<li>添加大类成功。<meta http-equiv=refresh content=\"1;URL=fenlei.asp\">", true},
        AddCase{"Again", "  家电 ", "0", "<li>错误，名称已经存在！<meta http-equiv=refresh content=\"2;URL=fenlei.asp\">",
                false},
        AddCase{"Blanks", "   ", "0", "<li>错误，类别为空！<meta http-equiv=refresh content=\"2;URL=fenlei.asp\">", false},
        AddCase{"SortNotWhole", "手机", "1.5",
                "<li>错误，排序数字必须是整数！<meta http-equiv=refresh content=\"2;URL=fenlei.asp\">", false},
        AddCase{"SortEmpty", "手机", " ",
                "<li>错误，排序数字必须是整数！<meta http-equiv=refresh content=\"2;URL=fenlei.asp\">", false}));

TEST_F(CategoryRegionLists, AddedNameIsStoredTrimmedAndListedEscaped) {
  AddCategory("  手机 ", " 7 ");
  EXPECT_EQ(Count("SELECT COUNT(*) FROM class1 WHERE class1 = '手机' AND paixu = 7"), 1);
  // The markup is stored as posted and must be escaped when listed. The high sort number places
  // the row near the top of the list.
  AddCategory("<b>粗</b>", "900");
  const PageResult list = AdminGet("/admin/fenlei.asp");
  EXPECT_TRUE(Has(list.body, "<font color=\"#B00000\">&lt;b&gt;粗&lt;/b&gt;</font>"));
  EXPECT_FALSE(Has(list.body, "<b>粗</b>"));
  EXPECT_TRUE(Has(list.body, "分类总数：" + std::to_string(Categories())));
}

TEST_F(CategoryRegionLists, ListNumbersRowsAndFoldsChildrenWithTheirEditLinks) {
  // Both tables are emptied so that the total and the position numbers are known.
  Db().Execute("DELETE FROM class1");
  Db().Execute("DELETE FROM class2");
  const int64_t low = InsertTop("class1", "服装", 1);
  // Inserted second but with the higher sort number, so it must be listed first: 50 comes before
  // 1.
  const int64_t high = InsertTop("class1", "空类", 50);
  // These characters would break an unencoded address: & starts a new field, # cuts off the rest,
  // and + is read as a space. In the link they must appear as %26, %23 and %2B.
  const int64_t child = InsertChild("class2", "class1", low, "女装&#+", 3);
  const PageResult r = AdminGet("/admin/fenlei.asp");
  EXPECT_TRUE(Has(r.body, "分类总数：2"));
  // Position numbers follow the order, not the ids.
  EXPECT_LT(r.body.find("followImg1\""), r.body.find("空类"));
  EXPECT_TRUE(Has(r.body, "fenlei.asp?id=" + std::to_string(high) +
                              "&dick=del\" onclick=\"return confirm('确定要删除吗？')\">[删]</a>"));
  EXPECT_TRUE(Has(r.body, "[<a href=\"fenlei_2.asp?id=" + std::to_string(low) + "\">添加分类</a>]"));
  // The row of children starts hidden until the folding script opens it.
  EXPECT_TRUE(Has(r.body, "<tr id=\"follow1\" style=\"display:none\""));
  // The category without children shows this text in their place.
  EXPECT_TRUE(Has(r.body, "没有类别"));
  EXPECT_TRUE(Has(r.body, "女装&amp;#+"));
  // The name is carried URL-encoded (GBK), in the popup's key order.
  EXPECT_TRUE(Has(r.body, "fenlei_2edit.asp?paixu=3&class1=" + std::to_string(low) +
                              "&class2=%C5%AE%D7%B0%26%23%2B&classid=" + std::to_string(child) + "','Sample'"));
  EXPECT_TRUE(Has(r.body, "fenlei_2editdel.asp?id=" + std::to_string(child) + "&dick=del"));
  EXPECT_TRUE(Has(r.body, "说明：排序数字越大越靠前显示！"));
}

TEST_F(CategoryRegionLists, DeletingACategoryTakesItsChildrenNoticesAndWhatNamesThem) {
  const int64_t top = InsertTop("class1", "二手");
  const int64_t other = InsertTop("class1", "留下");
  const int64_t a = InsertChild("class2", "class1", top, "电脑");
  InsertChild("class2", "class1", top, "手机");
  const int64_t kept_child = InsertChild("class2", "class1", other, "留下的");
  std::vector<std::string> notices;
  // Three notices, with yz 0, 1 and 0, so that approved and unapproved ones are both deleted. Each
  // is then given one thing that must go with it: a picture, a favourite or a reply.
  for (int i = 0; i < 3; ++i)
    notices.push_back(std::to_string(InsertNotice("zhang", {{"class1", top}, {"class2", a}, {"yz", i % 2}})));
  Db().Execute("UPDATE xinxi SET c = 1, tupian = '20240101010101.jpg' WHERE id = ?", {notices[0]});
  AddPicture("20240101010101.jpg");
  Db().Execute("INSERT INTO shoucang (username, scid) VALUES ('li', ?)", {notices[1]});
  Db().Execute("INSERT INTO hf (xxid, username, neirong) VALUES (?, 'li', '还在吗？')", {notices[2]});
  // A notice in another category with a reply of its own, to show that the deletion stays within
  // its category.
  const std::string kept = std::to_string(InsertNotice("zhang", {{"class1", other}, {"class2", kept_child}}));
  Db().Execute("INSERT INTO hf (xxid, username, neirong) VALUES (?, 'li', '留着')", {kept});

  const PageResult r = admin.Get("/admin/fenlei.asp").Query("dick", "del").Query("id", std::to_string(top)).Send();
  EXPECT_TRUE(r.body.ends_with("<font size=2>删除大类成功!</font><br><meta http-equiv=refresh content=\"1;URL=fenlei.asp\">"));
  EXPECT_EQ(Count("SELECT COUNT(*) FROM class1 WHERE id = ?", {top}), 0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM class2 WHERE class1 = ?", {top}), 0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM xinxi WHERE class1 = ?", {top}), 0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM shoucang"), 0);
  // The one reply left is that of the kept notice.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM hf"), 1);
  // The picture's file must be gone as well as the row that names it.
  EXPECT_TRUE(PictureFiles().empty()) << ErrorLog();
  EXPECT_EQ(Count("SELECT COUNT(*) FROM xinxi WHERE id = ?", {kept}), 1);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM class2 WHERE id = ?", {kept_child}), 1);
  EXPECT_TRUE(CountsAreFresh());
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(CategoryRegionLists, DeletingWithAnIdThatIsNoNumberDeletesNothing) {
  InsertNotice("zhang", {{"class1", 1}});
  const int64_t tops = Categories(), children = Count("SELECT COUNT(*) FROM class2");
  // Several of these begin with 1, the id of the category the notice is filed under. A page that
  // read just the leading digits would delete it.
  for (const char* id : {"1 or 1=1", "", "abc", "-1", "1.0"}) {
    const PageResult r = admin.Get("/admin/fenlei.asp").Query("dick", "del").Query("id", id).Send();
    EXPECT_TRUE(r.body.ends_with("</script>\r\n<li>参数错误！")) << id;
    // The message for a bad id stays on the page; no refresh to the list follows.
    EXPECT_FALSE(Has(r.body, "refresh")) << id;
  }
  EXPECT_EQ(Categories(), tops);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM class2"), children);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM xinxi"), 1);
}

TEST_F(CategoryRegionLists, DeletingAProvinceTakesItsCitiesAndLeavesTheNotices) {
  const int64_t province = InsertTop("sheng", "岭南", 3);
  const int64_t city = InsertChild("shi", "sheng", province, "南城");
  // A city under another province, which the deletion must not touch.
  const int64_t other_city = InsertChild("shi", "sheng", 1, "别处");
  const int64_t notice = InsertNotice("zhang", {{"sheng", std::to_string(province)}, {"shi", std::to_string(city)}});
  const PageResult r = admin.Get("/admin/diqu.asp").Query("dick", "del").Query("id", std::to_string(province)).Send();
  EXPECT_TRUE(r.body.ends_with("<font size=2>删除省份成功!</font><br><meta http-equiv=refresh content=\"1;URL=diqu.asp\">"));
  EXPECT_EQ(Count("SELECT COUNT(*) FROM sheng WHERE id = ?", {province}), 0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM shi WHERE sheng = ?", {province}), 0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM shi WHERE id = ?", {other_city}), 1);
  // The notice keeps both ids although the rows they name are gone, unlike a category's notices,
  // which are deleted with it.
  EXPECT_EQ(Scalar("SELECT sheng || '/' || shi FROM xinxi WHERE id = ?", {notice}).Text(),
            std::to_string(province) + "/" + std::to_string(city));
  EXPECT_TRUE(CountsAreFresh());
}

TEST_F(CategoryRegionLists, TheRegionPageAddsProvincesWithItsOwnTexts) {
  const PageResult r = admin.Post("/admin/diqu.asp").Query("dick", "sheng").Form("sheng", " 新省 ").Form("paixu", "2").Send();
  EXPECT_TRUE(r.body.ends_with("<li>添加省份成功。<meta http-equiv=refresh content=\"1;URL=diqu.asp\">"));
  // Trimmed like a category name: " 新省 " is stored as 新省.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM sheng WHERE sheng = '新省' AND paixu = 2"), 1);
  const PageResult list = AdminGet("/admin/diqu.asp");
  EXPECT_TRUE(Has(list.body, "省份总数：" + std::to_string(Count("SELECT COUNT(*) FROM sheng"))));
  EXPECT_TRUE(Has(list.body, "添加城市</a>]"));
  EXPECT_TRUE(Has(list.body, "diquedit.asp?id="));
}

struct EditCase {
  const char* name;
  const char* address;  // the editor
  // Also the name of the column and of the form field that hold the row's name.
  const char* table;
};

class TopRowEditor : public CategoryRegionLists, public ::testing::WithParamInterface<EditCase> {};

TEST_P(TopRowEditor, ShowsTheStoredValuesAndSavesThePostedOnes) {
  const EditCase& c = GetParam();
  // The quote in the name tests the escaping in the form's value attribute.
  const int64_t row = InsertTop(c.table, "旧\"名", 4);
  const std::string id = std::to_string(row);
  const PageResult form = admin.Get(c.address).Query("id", id).Send();
  EXPECT_TRUE(Has(form.body, "name=\"" + std::string(c.table) + "\" size=\"20\" value=\"旧&quot;名\""));
  EXPECT_TRUE(Has(form.body, "name=\"paixu\" size=\"20\" value=\"4\""));
  // The form posts back to the editor itself; dick=ok is what turns the request into a save.
  EXPECT_TRUE(Has(form.body, "?dick=ok&id=" + id + "\""));

  const PageResult saved = admin.Post(c.address).Query("dick", "ok").Query("id", id).Form(c.table, " 新 ").Form("paixu", "9").Send();
  EXPECT_TRUE(Has(saved.body, "<li>刷新后可以看到结果！<body onLoad=\"setTimeout(window.close, 3000)\">"));
  // Unlike the list page's add, the editor stores the name as posted. " 新 " keeps its blanks, and
  // joined with the sort number 9 it reads " 新 9".
  EXPECT_EQ(Scalar("SELECT " + std::string(c.table) + " || paixu FROM [" + c.table + "] WHERE id = ?", {row}).Text(), " 新 9");

  const PageResult bad = admin.Post(c.address).Query("dick", "ok").Query("id", id).Form(c.table, "x").Form("paixu", "abc").Send();
  EXPECT_EQ(bad.body, "<li>错误，排序数字必须是整数！");
  // The refused save must leave the 9 of the save before it.
  EXPECT_EQ(Scalar("SELECT paixu FROM [" + std::string(c.table) + "] WHERE id = ?", {row}).Integer(), 9);

  // An id without a row is answered with the error alone, without an empty form.
  EXPECT_EQ(admin.Get(c.address).Query("id", "99999").Send().body, "<li>参数错误！");
}

INSTANTIATE_TEST_SUITE_P(Trees, TopRowEditor,
                         ::testing::Values(EditCase{"Category", "/admin/fenleiedit.asp", "class1"},
                                           EditCase{"Province", "/admin/diquedit.asp", "sheng"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarvenix
