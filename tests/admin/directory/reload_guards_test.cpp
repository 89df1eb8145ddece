// The reload guards of the web directory's administration: a repeated
// submission (the answer reloaded: the same action on the same values) does
// nothing, while a new one runs: a second rename of one category, the same
// name under another parent, and a category acted on after the site of the
// same number (each kind and action has a key of its own).
#include <ostream>
#include <string>
#include <vector>

#include "admin/directory/directory_fixture.h"

namespace tarvenix::testing {
namespace {

struct Step {
  const char* path;  // leibie is posted to, the site pages are followed as links
  KeyValues values;
  const char* said;  // "" for an answer that says nothing was done
};

struct GuardCase {
  const char* name;
  std::vector<Step> steps;
  const char* categories;  // classname:topclass:verity of every category, by classid
  const char* sites;       // id:verity of every site, in order
  friend void PrintTo(const GuardCase& c, std::ostream* os) { *os << c.name; }
};

class ReloadGuard : public DirectoryTest, public ::testing::WithParamInterface<GuardCase> {};

// Every success message of the three pages.
constexpr const char* kSuccesses[] = {"成功添加", "成功成删除", "成功通过验证", "成功更名", "已删除", "已审核通过"};

TEST_P(ReloadGuard, RunsNewSubmissionsOnly) {
  const GuardCase& c = GetParam();
  Db().Execute("INSERT INTO feilei (classid, classname, topclass, verity) VALUES (5, 'C5', 0, 0), (6, 'C6', 0, 0)");
  Db().Execute("INSERT INTO detail (id, title, url, classid, verity) VALUES (5, 'S5', 'http://a.cn/', 5, 0), "
               "(6, 'S6', 'http://b.cn/', 5, 0)");
  for (size_t i = 0; i < c.steps.size(); ++i) {
    const Step& step = c.steps[i];
    SCOPED_TRACE("step " + std::to_string(i + 1));
    const bool posted = std::string_view(step.path) == "/admin/leibie.asp";
    PageCall call = posted ? admin.Post(step.path) : admin.Get(step.path);
    for (const auto& [key, value] : step.values) posted ? call.Form(key, value) : call.Query(key, value);
    const PageResult r = call.Send();
    if (*step.said) {
      EXPECT_TRUE(Has(r, step.said)) << r.body;
    } else {
      for (const char* success : kSuccesses) EXPECT_FALSE(Has(r, success)) << success;
      EXPECT_TRUE(Has(r, "</html>")) << "the page is shown as usual";
    }
  }
  EXPECT_EQ(Scalar("SELECT group_concat(classname||':'||topclass||':'||verity, ',') "
                   "FROM (SELECT * FROM feilei ORDER BY classid)")
                .Text(),
            c.categories);
  EXPECT_EQ(Scalar("SELECT ifnull(group_concat(id||':'||verity, ','), '') FROM (SELECT * FROM detail ORDER BY id)")
                .Text(),
            c.sites);
  EXPECT_EQ(ErrorLog(), "");
}

const char* const kLeibie = "/admin/leibie.asp";
const char* const kReview = "/admin/wz_verity.asp";
const char* const kSites = "/admin/detail.asp";

INSTANTIATE_TEST_SUITE_P(
    Cases, ReloadGuard,
    ::testing::Values(
        GuardCase{"RenameTwiceToFixATypo",
                  {{kLeibie, {{"action", "rename"}, {"leibie", "5"}, {"newname", "Nmae"}}, "成功更名"},
                   {kLeibie, {{"action", "rename"}, {"leibie", "5"}, {"newname", "Name"}}, "成功更名"}},
                  "Name:0:0,C6:0:0",
                  "5:0,6:0"},
        GuardCase{"RenameReloaded",
                  {{kLeibie, {{"action", "rename"}, {"leibie", "5"}, {"newname", "R1"}}, "成功更名"},
                   {kLeibie, {{"action", "rename"}, {"leibie", "6"}, {"newname", "R2"}}, "成功更名"},
                   {kLeibie, {{"action", "rename"}, {"leibie", "6"}, {"newname", "R2"}}, ""},
                   {kLeibie, {{"action", "rename"}, {"leibie", "5"}, {"newname", "R1"}}, "成功更名"}},
                  "R1:0:0,R2:0:0",
                  "5:0,6:0"},
        GuardCase{"AddReloadedAndTheSameNameUnderAnotherParent",
                  {{kLeibie, {{"action", "add"}, {"classname", "X"}, {"leibie", "0"}}, "成功添加"},
                   {kLeibie, {{"action", "add"}, {"classname", "X"}, {"leibie", "0"}}, ""},
                   {kLeibie, {{"action", "add"}, {"classname", "X"}, {"leibie", "5"}}, "成功添加"}},
                  "C5:0:0,C6:0:0,X:0:1,X:5:1",
                  "5:0,6:0"},
        GuardCase{"ApproveACategoryAfterTheSiteOfItsNumber",
                  {{kReview, {{"verity", "5"}}, "已审核通过一条编号为5的网站记录!"},
                   {kLeibie, {{"action", "verity"}, {"leibie", "5"}}, "成功通过验证"}},
                  "C5:0:1,C6:0:0",
                  "5:1,6:0"},
        GuardCase{"DeleteACategoryAfterTheSiteOfItsNumber",
                  {{kSites, {{"delete", "5"}}, "已删除一条编号为5的网站记录!"},
                   {kLeibie, {{"action", "delete"}, {"leibie", "5"}}, "成功成删除"}},
                  "C6:0:0",
                  "6:0"},
        GuardCase{"ASiteAfterTheCategoryOfItsNumber",
                  {{kLeibie, {{"action", "delete"}, {"leibie", "6"}}, "成功成删除"},
                   {kLeibie, {{"action", "verity"}, {"leibie", "5"}}, "成功通过验证"},
                   {kReview, {{"delete", "6"}, {"verity", "5"}}, "已审核通过一条编号为5的网站记录!"}},
                  "C5:0:1",
                  "5:1"},
        GuardCase{"ReloadsOfEveryActionDoNothing",
                  {{kLeibie, {{"action", "verity"}, {"leibie", "5"}}, "成功通过验证"},
                   {kLeibie, {{"action", "verity"}, {"leibie", "5"}}, ""},
                   {kLeibie, {{"action", "delete"}, {"leibie", "6"}}, "成功成删除"},
                   {kLeibie, {{"action", "delete"}, {"leibie", "6"}}, ""},
                   {kReview, {{"verity", "6"}}, "已审核通过"},
                   {kReview, {{"verity", "6"}}, ""},
                   {kSites, {{"delete", "5"}}, "已删除"},
                   {kReview, {{"delete", "5"}}, ""}},
                  "C5:0:1",
                  "6:1"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace tarvenix::testing
