// Sub-categories and cities: the entry form, the add handler, the edit
// popup and its save, and the deletion that leaves the notices filed there.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "admin/content/content_fixture.h"

namespace tarvenix {
namespace {

using testing::Has;
using testing::PageResult;

// One tree's names, so that each case runs on both.
struct Tree {
  // Used for the test name suffix and for printing the parameter.
  const char* name;
  const char* top;    // table and parent column
  const char* child;  // table and name column
  // The first six are full paths for sending requests. The last is a bare file name, because it is
  // compared with the relative address in the pages' refresh tag.
  const char* form, *check, *edit, *edit_check, *del, *list;
  // googletest finds this by argument-dependent lookup and prints the tree's name where it would
  // otherwise dump the struct's bytes.
  friend void PrintTo(const Tree& t, std::ostream* os) { *os << t.name; }
};

// Each table's name column is called like the table. So class2 holds its parent's id in class1 and
// its own name in class2; shi does the same with sheng.
const Tree kCategories{"Categories", "class1", "class2", "/admin/fenlei_2.asp", "/admin/fenlei_2chk.asp",
                       "/admin/fenlei_2edit.asp", "/admin/fenlei_2editchk.asp", "/admin/fenlei_2editdel.asp",
                       "fenlei.asp"};
const Tree kRegions{"Regions", "sheng", "shi", "/admin/diqu_2.asp", "/admin/diqu_2chk.asp", "/admin/diqu_2edit.asp",
                    "/admin/diqu_2editchk.asp", "/admin/diqu_2editdel.asp", "diqu.asp"};

// Runs each test below once per tree. The helpers build requests and SQL from the Tree parameter,
// so a test names no table or address itself unless the two trees really differ, as in their texts
// and in the column types of a notice.
class TreeChildren : public testing::ContentTest, public ::testing::WithParamInterface<Tree> {
 protected:
  const Tree& t() const { return GetParam(); }
  int64_t Top(std::string_view name, int64_t paixu = 0) { return InsertTop(t().top, name, paixu); }
  int64_t Child(int64_t parent, std::string_view name, int64_t paixu = 0) {
    return InsertChild(t().child, t().top, parent, name, paixu);
  }
  // The id in the address is separate from the posted parent. The default 7 lets a test tell which
  // of the two the answer's link repeats and which the row is stored under.
  PageResult Add(std::string_view parent, std::string_view name, std::string_view paixu, std::string_view id = "7") {
    return admin.Post(t().check).Query("id", id).Form(t().top, parent).Form(t().child, name).Form("paixu", paixu).Send();
  }
  // The address names the row to change; the form carries its new parent, name and sort number.
  PageResult Save(int64_t row, std::string_view parent, std::string_view name, std::string_view paixu) {
    return admin.Post(t().edit_check)
        .Query("classid", std::to_string(row))
        .Form(t().top, parent)
        .Form(t().child, name)
        .Form("paixu", paixu)
        .Send();
  }
  // Parent, name and sort number in one text, such as "2/旧名/5", so one comparison covers the whole
  // save. Table and column names cannot be bound as parameters and come from the Tree constants;
  // the id is bound.
  std::string Row(int64_t row) {
    return Scalar("SELECT " + std::string(t().top) + " || '/' || " + t().child + " || '/' || paixu FROM [" +
                      t().child + "] WHERE id = ?",
                  {row})
        .Text();
  }
  // Counts over the whole child table, whichever parent the rows have.
  int64_t Named(std::string_view name) {
    return Count("SELECT COUNT(*) FROM [" + std::string(t().child) + "] WHERE " + t().child + " = ?",
                 {std::string(name)});
  }
  std::string Refresh(int seconds) const {
    return "<meta http-equiv=refresh content=\"" + std::to_string(seconds) + ";URL=" + t().list + "\">";
  }
};

TEST_P(TreeChildren, TheFormPreselectsTheParentNamedByTextAndPostsItsIdBack) {
  const int64_t a = Top("甲", 100), b = Top("乙", 1);
  const std::string b_id = std::to_string(b);
  const PageResult r = admin.Get(t().form).Query("id", b_id).Send();
  // substr(7) drops the seven characters of "/admin/", since the form posts to a relative address.
  EXPECT_TRUE(Has(r.body, std::string(t().check).substr(7) + "?id=" + b_id + "\""));
  EXPECT_TRUE(Has(r.body, "<option value=\"" + b_id + "\" selected>乙</option>"));
  EXPECT_TRUE(Has(r.body, "<option value=\"" + std::to_string(a) + "\">甲</option>"));
  EXPECT_TRUE(Has(r.body, "分类名称：<input type=\"text\" name=\"" + std::string(t().child) + "\""));
  // "012" and "12" are the same number but not the same text, so a leading zero must leave the
  // list without a selected entry.
  EXPECT_FALSE(Has(admin.Get(t().form).Query("id", "0" + b_id).Send().body, " selected"));

  // With no parent left the page ends at the message: ends_with checks that nothing follows it.
  Db().Execute("DELETE FROM [" + std::string(t().top) + "]");
  const PageResult none = admin.Get(t().form).Send();
  EXPECT_TRUE(none.body.ends_with("style=\"font-size: 9pt\">\r\n没有类别请添加！"));
}

TEST_P(TreeChildren, AddStoresATrimmedNewNameUnderAnyParentOnce) {
  const int64_t a = Top("甲"), b = Top("乙");
  const PageResult r = Add(std::to_string(a), "  新子 ", " 3 ");
  // The link repeats the 7 from the address, although the row is stored under the posted parent.
  EXPECT_TRUE(r.body.starts_with("类别添加成功！！<br><a href=\"" + std::string(t().form).substr(7) + "?id=7\">继续添加</a>"))
      << r.body;
  EXPECT_TRUE(Has(r.body, "background-color: #dadae9;"));
  // Name and sort number are both trimmed: "  新子 " is found as 新子, and " 3 " as the number 3.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM [" + std::string(t().child) + "] WHERE " + t().top + " = ? AND " + t().child +
                      " = '新子' AND paixu = 3",
                  {a}),
            1);

  // The same name under another parent is refused.
  EXPECT_EQ(Add(std::to_string(b), "新子", "0").body,
            "类别已经存在，请确认你的输入是正确的！" + Refresh(2));
  EXPECT_EQ(Named("新子"), 1);
  // A duplicate name is an ordinary answer to the administrator and leaves no log entry.
  EXPECT_EQ(ErrorLog(), "");
}

struct Refusal {
  // Strings and not literals, because the parent's id is known only when the test runs.
  std::string name, parent, child, paixu;
  std::string answer;  // "" for the logged failure with an empty answer
};

TEST_P(TreeChildren, AddRefusesEmptyAndMalformedValuesStoringNothing) {
  const std::string parent = std::to_string(Top("甲"));
  // Each case spoils one value and keeps the others good. The malformed parent stands apart: its
  // answer is wholly empty, without even the refresh that follows the four messages.
  const Refusal cases[] = {
      {"no parent", "", "x", "0", "<li>错误，类别为空！"},
      {"blank name", parent, "   ", "0", "<li>错误，类别为空！"},
      {"blank sort", parent, "x", "  ", "<li>错误，类别为空！"},
      {"parent no id", parent + " or 1=1", "x", "0", ""},
      {"sort a fraction", parent, "x", "1.5", "<li>错误，排序数字必须是整数！"},
  };
  for (const Refusal& c : cases) {
    const PageResult r = Add(c.parent, c.child, c.paixu);
    EXPECT_EQ(r.body, c.answer.empty() ? "" : c.answer + Refresh(2)) << c.name;
    // As no case stores x, a later case cannot be refused merely because the name is already
    // taken.
    EXPECT_EQ(Named("x"), 0) << c.name;
  }
}

TEST_P(TreeChildren, EditPopupShowsTheAddressValuesEscaped) {
  const int64_t a = Top("甲"), b = Top("乙");
  // The popup is filled from the address and not from the table: 女"装 is never stored in this test,
  // yet it must appear in the form.
  const PageResult r = admin.Get(t().edit)
                           .Query("paixu", "3")
                           .Query(t().top, std::to_string(b))
                           .Query(t().child, "女\"装")
                           .Query("classid", "9")
                           .Send();
  // The part of the address that fenlei_2editchk.asp and diqu_2editchk.asp share, so it fits both
  // trees.
  EXPECT_TRUE(Has(r.body, "editchk.asp?classid=9\""));
  EXPECT_TRUE(Has(r.body, "<option value=\"" + std::to_string(b) + "\" selected>乙</option>"));
  EXPECT_TRUE(Has(r.body, "<option value=\"" + std::to_string(a) + "\">甲</option>"));
  // Unescaped, the quote would end the value attribute after the first character.
  EXPECT_TRUE(Has(r.body, "value=\"女&quot;装\""));
  EXPECT_TRUE(Has(r.body, "name=\"paixu\" size=\"19\" value=\"3\""));
  EXPECT_TRUE(Has(r.body, "确认修改"));
}

TEST_P(TreeChildren, SaveWritesTheParentAlsoWhenOnlyTheSortChangesItsAnswer) {
  const int64_t a = Top("甲"), b = Top("乙");
  const int64_t row = Child(a, "旧名", 1);
  // Gives the second save a name that another row already has. Adding would refuse it; saving
  // accepts it.
  Child(b, "别名", 1);
  const std::string closes = "<body onLoad=\"setTimeout(window.close, 2000)\"><br>";
  // The name is compared as a std::string, because comparing two char pointers would compare
  // addresses and not text.
  const std::string title = std::string("<title>") + (t().child == std::string("shi") ? "修改市区" : "修改分类") + "</title>";

  // Trimmed, the posted name equals the stored one, so the answer speaks of the sort number alone.
  // The parent has still moved from a to b, as the row shows.
  EXPECT_EQ(Save(row, std::to_string(b), " 旧名 ", "5").body, title + "排序修改成功！" + closes);
  EXPECT_EQ(Row(row), std::to_string(b) + "/旧名/5");

  // Another name (letter case counts, another row's name is accepted).
  EXPECT_EQ(Save(row, std::to_string(a), "别名", "6").body, title + "修改成功！！" + closes);
  EXPECT_EQ(Row(row), std::to_string(a) + "/别名/6");

  EXPECT_EQ(Save(row, std::to_string(a), "", "6").body, title + "<li>错误，类别为空！" + closes);
  // An id 100 past the row's own stands for a row that does not exist.
  EXPECT_EQ(Save(row + 100, std::to_string(a), "新", "6").body, title + "参数错误！" + closes);
  EXPECT_EQ(Save(row, std::to_string(a), "新", "x").body, title + "<li>错误，排序数字必须是整数！" + closes);
  // The malformed parent stops the page right after its title, without the script that closes the
  // popup.
  EXPECT_EQ(Save(row, "1 or 1=1", "新", "6").body, title);
  EXPECT_EQ(Row(row), std::to_string(a) + "/别名/6");
  // Of the four refused saves one is logged; the other refusals are plain answers.
  EXPECT_EQ(ErrorLogEntries().size(), 1u);
}

TEST_P(TreeChildren, DeleteRemovesOneRowAndLeavesItsApprovedNoticesShowing) {
  const int64_t top = Top("甲");
  const int64_t row = Child(top, "要删", 1);
  const int64_t other = Child(top, "留下", 1);
  // The trees differ here in texts and in how a notice refers to them: sheng and shi are given as
  // text, class1 and class2 as numbers.
  const bool region = t().child == std::string("shi");
  const int64_t notice = region ? InsertNotice("zhang", {{"yz", 1}, {"sheng", std::to_string(top)}, {"shi", std::to_string(row)}})
                                : InsertNotice("zhang", {{"yz", 1}, {"class1", top}, {"class2", row}});
  const PageResult r = admin.Get(t().del).Query("id", std::to_string(row)).Query("dick", "del").Send();
  EXPECT_EQ(r.body, std::string("<font size=2>") + (region ? "删除市区成功!" : "删除分类成功!") + "</font><br>" + Refresh(1));
  EXPECT_EQ(Named("要删"), 0);
  EXPECT_EQ(Named("留下"), 1);
  // Deleting a child row leaves the notice in place, still carrying the id of the row that is
  // gone.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM xinxi WHERE id = ?", {notice}), 1);
  EXPECT_TRUE(CountsAreFresh());

  // The notice's page still shows it whole.
  const PageResult page = Get("/xinfo.asp").Query("dick", std::to_string(notice)).Send();
  EXPECT_TRUE(Has(page.body, "二手电脑"));
  EXPECT_TRUE(Has(page.body, "</html>"));
  // The owner's editor offers a placeholder for the missing row and goes on.
  const PageResult editor =
      Get("/edit_xinxi.asp").MemberLogin("zhang", zhang_id).Query("id", std::to_string(notice)).Send();
  EXPECT_TRUE(Has(editor.body, region ? "==市地==" : "==二级分类==")) << editor.body;
  EXPECT_TRUE(Has(editor.body, "</form>"));
  EXPECT_EQ(ErrorLog(), "");

  // An id that is no number deletes nothing.
  EXPECT_EQ(admin.Get(t().del).Query("id", std::to_string(other) + " or 1=1").Send().body, "");
  EXPECT_EQ(Named("留下"), 1);
}

INSTANTIATE_TEST_SUITE_P(Trees, TreeChildren, ::testing::Values(kCategories, kRegions),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarvenix
