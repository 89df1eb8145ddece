// admin/leibie: adding, approving, renaming and deleting directory
// categories, the one-shot guards, and the four marked category lists.
#include <ostream>
#include <string>

#include "admin/directory/directory_fixture.h"

namespace tarvenix::testing {
namespace {

class Leibie : public DirectoryTest {
 public:
  // Posts the fields through the one logged-in browser. Successive calls in a test thus share a
  // session, which the tests of the one-shot guards depend on.
  PageResult Act(const KeyValues& fields) {
    PageCall call = admin.Post("/admin/leibie.asp");
    for (const auto& [key, value] : fields) call.Form(key, value);
    return call.Send();
  }
  // The label goes in as it stands, so a caller expecting markup in a name must pass it already
  // escaped.
  std::string Option(int64_t id, std::string_view label) {
    return "<option value='" + std::to_string(id) + "'>" + std::string(label) + "</option>";
  }
};

// The directory starts empty, so the total of 1 at the end proves that the repeated post added
// nothing. An empty memo is stored as a single blank.
TEST_F(Leibie, AddsATopCategoryOnceASession) {
  PageResult r = Act({{"action", "add"}, {"classname", "X"}, {"leibie", "0"}, {"memo", ""}});
  EXPECT_TRUE(Has(r, "新网站分类已经成功添加！！<a href='leibie.asp'>继续>>></a>"));
  EXPECT_EQ(Count("select count(*) from feilei where classname = 'X' and topclass = 0 and level = 1 "
                  "and memo = ' ' and verity = 1"),
            1);

  // The same fields again in the same session, as a reload would send them. The answer is the
  // ordinary page with its forms, neither a success nor an error.
  r = Act({{"action", "add"}, {"classname", "X"}, {"leibie", "0"}, {"memo", ""}});
  EXPECT_FALSE(Has(r, "成功添加"));
  EXPECT_TRUE(Has(r, "更改类别名称")) << "the forms are shown";
  EXPECT_EQ(Count("select count(*) from feilei"), 1);
}

// The new level is the parent's stored level plus one. The parent is a top category but has level
// 2 in its row, so the child must get 3; a level worked out from the depth in the tree would give
// 2.
TEST_F(Leibie, AddsUnderAParentOneLevelDeeper) {
  const int64_t parent = AddCategory("P", 0, 1, 2);
  Act({{"action", "add"}, {"classname", "Child"}, {"leibie", std::to_string(parent)}, {"memo", "note"}});
  EXPECT_EQ(Count("select count(*) from feilei where classname = 'Child' and topclass = ? and level = 3 "
                  "and memo = 'note' and verity = 1",
                  {parent}),
            1);
  // A parent id without a row is not refused: the category keeps topclass 9999 and gets level 1,
  // as a top category would.
  Act({{"action", "add"}, {"classname", "Stale"}, {"leibie", "9999"}});
  EXPECT_EQ(Count("select count(*) from feilei where classname = 'Stale' and topclass = 9999 and level = 1"), 1);
}

// A post that must change nothing, with the message the page shows for it.
struct RefusedCase {
  const char* name;
  KeyValues fields;
  const char* message;  // "" for a logged failure
  friend void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }
};

class LeibieRefuses : public Leibie, public ::testing::WithParamInterface<RefusedCase> {};

// Two unapproved rows are enough to notice every action: adding or deleting changes the total,
// while approving or renaming changes the count of pending rows named A or B.
TEST_P(LeibieRefuses, ChangesNothing) {
  const RefusedCase& c = GetParam();
  AddCategory("A", 0, 0);
  AddCategory("B", 0, 0);
  const PageResult r = Act(c.fields);
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(Count("select count(*) from feilei"), 2);
  EXPECT_EQ(Count("select count(*) from feilei where classname in ('A', 'B') and verity = 0"), 2);
  // The success answer for an added category holds this link, so its absence rules that answer
  // out. The text sent as an id must not come back in the page either.
  EXPECT_FALSE(Has(r, "继续>>>"));
  EXPECT_FALSE(Has(r, "<select")) << "no forms after a refusal";
  EXPECT_FALSE(Has(r, "1=1"));
  // These cases show no message of their own; the refusal is seen in the error log. The others
  // must show their message and leave the log empty.
  if (std::string(c.message).empty()) {
    EXPECT_NE(ErrorLog().find("\\admin\\leibie: AspClassInit"), std::string::npos);
  } else {
    EXPECT_TRUE(Has(r, std::string("<span class=\"t12\">") + c.message)) << r.body;
    EXPECT_EQ(ErrorLog(), "");
  }
}

// A leibie of 0, or none at all, counts as nothing chosen and gets a message. A value that is not
// plain digits, such as "1 or 1=1" or "-1", is a logged failure instead. RenameToNothing sends
// leibie 1 to pass the check of the choice and reach the one for the new name.
INSTANTIATE_TEST_SUITE_P(
    Cases, LeibieRefuses,
    ::testing::Values(
        RefusedCase{"AddWithoutName", {{"action", "add"}, {"classname", ""}, {"leibie", "0"}}, "表单填写不完整！"},
        RefusedCase{"AddWithoutParent", {{"action", "add"}, {"classname", "N"}}, "表单填写不完整！"},
        RefusedCase{"AddUnderNoNumber", {{"action", "add"}, {"classname", "N"}, {"leibie", "1 or 1=1"}}, ""},
        RefusedCase{"DeleteNoneChosen", {{"action", "delete"}, {"leibie", "0"}}, "请选择一个类别！"},
        RefusedCase{"VerityAbsent", {{"action", "verity"}}, "请选择一个类别！"},
        RefusedCase{"RenameNoneChosen", {{"action", "rename"}, {"leibie", "0"}, {"newname", "Z"}}, "请选择一个类别！"},
        RefusedCase{"RenameToNothing", {{"action", "rename"}, {"leibie", "1"}, {"newname", ""}}, "需要新的分类名称！"},
        RefusedCase{"DeleteWithSql", {{"action", "delete"}, {"leibie", "1 or 1=1"}}, ""},
        RefusedCase{"VerityWithSql", {{"action", "verity"}, {"leibie", "1 or 1=1"}}, ""},
        RefusedCase{"RenameSigned", {{"action", "rename"}, {"leibie", "-1"}, {"newname", "Z"}}, ""}),
    [](const auto& info) { return info.param.name; });

// B lies under A, so each step can show that it touches one row only. Approving A leaves B
// pending, and deleting A leaves B in the table with a topclass that no longer leads anywhere.
TEST_F(Leibie, ApprovesRenamesAndDeletesOneRow) {
  const int64_t a = AddCategory("A", 0, 0);
  const int64_t b = AddCategory("B", a, 0, 2);
  PageResult r = Act({{"action", "verity"}, {"leibie", std::to_string(a)}});
  EXPECT_TRUE(Has(r, "你选中网站分类已经成功通过验证！"));
  EXPECT_EQ(Count("select verity from feilei where classid = ?", {a}), 1);
  EXPECT_EQ(Count("select verity from feilei where classid = ?", {b}), 0) << "the subtree keeps its own";

  r = Act({{"action", "rename"}, {"leibie", std::to_string(b)}, {"newname", "新名"}});
  EXPECT_TRUE(Has(r, "你选中网站分类已经成功更名！"));
  EXPECT_EQ(Scalar("select classname from feilei where classid = ?", {b}).Text(), "新名");

  r = Act({{"action", "delete"}, {"leibie", std::to_string(a)}});
  EXPECT_TRUE(Has(r, "你选中网站分类已经成功成删除！！"));
  EXPECT_EQ(Count("select count(*) from feilei where classid = ?", {a}), 0);
  EXPECT_EQ(Count("select count(*) from feilei where classid = ?", {b}), 1);
}

// A repeated rename is made visible by writing "Kept" straight to the database: if the second post
// took effect, the name would be R1 again. The same id with another name must pass, before and
// after a rename of a different category.
TEST_F(Leibie, GuardsStopReloadsAndAreNotSharedWithTheSiteReview) {
  const int64_t five = AddCategory("C5");
  const int64_t six = AddCategory("C6");
  Act({{"action", "rename"}, {"leibie", std::to_string(five)}, {"newname", "R1"}});
  Db().Execute("update feilei set classname = 'Kept' where classid = ?", {five});
  Act({{"action", "rename"}, {"leibie", std::to_string(five)}, {"newname", "R1"}});
  EXPECT_EQ(Scalar("select classname from feilei where classid = ?", {five}).Text(), "Kept") << "a reload";
  Act({{"action", "rename"}, {"leibie", std::to_string(five)}, {"newname", "R2"}});
  EXPECT_EQ(Scalar("select classname from feilei where classid = ?", {five}).Text(), "R2");
  Act({{"action", "rename"}, {"leibie", std::to_string(six)}, {"newname", "R3"}});
  Act({{"action", "rename"}, {"leibie", std::to_string(five)}, {"newname", "R4"}});
  EXPECT_EQ(Scalar("select classname from feilei where classid = ?", {five}).Text(), "R4");

  // The site review page is called first with the same number, in the same session. If both pages
  // kept their guard in one place, the approval that follows would be taken for a reload and the
  // category would stay pending.
  const int64_t pending = AddCategory("P", 0, 0);
  admin.Get("/admin/wz_verity.asp").Query("verity", std::to_string(pending)).Send();
  const PageResult r = Act({{"action", "verity"}, {"leibie", std::to_string(pending)}});
  EXPECT_TRUE(Has(r, "成功通过验证"));
  EXPECT_EQ(Count("select verity from feilei where classid = ?", {pending}), 1);
}

// A, B and C form one chain, while D and the name with markup are tops of their own. A child must
// follow its parent before the next top comes, and the mark depends on the row itself: B is
// approved and has none although A above it is pending.
TEST_F(Leibie, ListsTheTreeInPreOrderWithMarks) {
  const int64_t a = AddCategory("A", 0, 0);
  const int64_t b = AddCategory("B", a, 1, 2);
  const int64_t c = AddCategory("C", b, 0, 3);
  const int64_t d = AddCategory("D");
  const int64_t x = AddCategory("<img src=x onerror=alert(5)>", 0, 0);
  const PageResult r = admin.Get("/admin/leibie.asp").Send();
  const std::string tree = Option(a, "A(未审核)") + "\r\n" + Option(b, "A＞B") + "\r\n" + Option(c, "A＞B＞C(未审核)") +
                           "\r\n" + Option(d, "D") + "\r\n" +
                           Option(x, "&lt;img src=x onerror=alert(5)&gt;(未审核)") + "\r\n";
  // The full tree stands three times in the page: once after the option for no parent and twice
  // after the request to choose. The approval list begins like the latter two but goes from C
  // straight to the last top, since D is approved, so it does not add to the count of 2.
  EXPECT_EQ(Times(r, "<option value='0' selected>没有上级类别</option>\r\n" + tree), 1) << r.body;
  EXPECT_EQ(Times(r, "<option value='0' selected>请选择一个类别</option>\r\n" + tree), 2);
  // The approval list: the pending tops with their whole subtrees only.
  EXPECT_EQ(Times(r, "<option value='0' selected>请选择一个类别</option>\r\n" + Option(a, "A(未审核)") + "\r\n" +
                         Option(b, "A＞B") + "\r\n" + Option(c, "A＞B＞C(未审核)") + "\r\n" +
                         Option(x, "&lt;img src=x onerror=alert(5)&gt;(未审核)") + "\r\n</select>"),
            1);
  EXPECT_FALSE(Has(r, "<img"));

  // The site list uses the same paths in the same order but without the marks.
  const PageResult list = admin.Get("/admin/detail.asp").Send();
  EXPECT_TRUE(Has(list, Option(a, "A") + "\r\n" + Option(b, "A＞B") + "\r\n" + Option(c, "A＞B＞C") + "\r\n" +
                            Option(d, "D") + "\r\n"));
  EXPECT_FALSE(Has(list, "未审核"));
}

// Each name becomes the child of the one before, and all of them keep the default level 1. The cut
// after F, the sixth, therefore follows from the depth in the tree and not from the stored level.
TEST_F(Leibie, ListsSixLevelsAndNothingBelowADeletedParent) {
  int64_t parent = 0;
  std::string label;
  for (const char* name : {"A", "B", "C", "D", "E", "F", "G"}) {
    parent = AddCategory(name, parent);
    label += label.empty() ? name : std::string("＞") + name;
  }
  // The parent has to exist first to supply an id and is then removed, leaving a row whose
  // topclass points at nothing. No path from a top category reaches it, so no list may show it.
  const int64_t orphan_parent = AddCategory("Gone");
  AddCategory("Orphan", orphan_parent, 1, 2);
  Db().Execute("delete from feilei where classid = ?", {orphan_parent});

  const PageResult r = admin.Get("/admin/leibie.asp").Send();
  // A is approved, so the approval list takes nothing from this chain and three lists remain.
  EXPECT_EQ(Times(r, "'>A＞B＞C＞D＞E＞F</option>"), 3) << "in every list but the approval list";
  EXPECT_FALSE(Has(r, "＞G"));
  EXPECT_FALSE(Has(r, "Orphan"));
}

// The browser is logged in and the fields are enough to add a category, so only the foreign Origin
// header can be the reason for the refusal. The fixture empties the table, which is why the count
// must be 0.
TEST_F(Leibie, RefusesACrossSitePost) {
  const PageResult r = admin.Post("/admin/leibie.asp")
                           .Form("action", "add")
                           .Form("classname", "X")
                           .Form("leibie", "0")
                           .Header("Origin", "http://evil.example")
                           .Send();
  EXPECT_FALSE(Has(r, "成功添加"));
  EXPECT_EQ(Count("select count(*) from feilei"), 0);
}

}  // namespace
}  // namespace tarvenix::testing
