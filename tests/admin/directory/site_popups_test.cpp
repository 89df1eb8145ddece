// admin/wz_add and admin/wz_edit: a site added approved and whole, the
// duplicate test, the form checks, and a save that keeps approval and e-mail.
#include <ostream>
#include <string>

#include "admin/directory/directory_fixture.h"

namespace tarvenix::testing {
namespace {

class SitePopups : public DirectoryTest {};

// Stands in the answers that end the popup's work, after an addition and after a duplicate title;
// a refused form must not have it.
constexpr const char* kCloseLink = "关闭本窗口</a>";

TEST_F(SitePopups, AddsASiteWholeAndApprovedOnce) {
  // The address has an ampersand, a Chinese character and a fragment, and must be stored exactly
  // as it was posted.
  const std::string url = "http://x.cn/a?b=1&c=中#top";
  PageResult r = admin.Post("/admin/wz_add.asp")
                     .Form("title", "Foo")
                     .Form("url", url)
                     .Form("leibie", "65")
                     .Form("memo", "")
                     .Send();
  // rfind with position 0 can match at the start alone, so a result of 0 means that the body
  // begins with this text.
  EXPECT_EQ(r.body.rfind("<br><font color=\"#DB0000\">新网站添加成功!</font><br>", 0), 0u) << r.body;
  EXPECT_TRUE(Has(r, kCloseLink));
  // An empty memo is stored as a single space, and the email stays null because the form sends
  // none.
  EXPECT_EQ(Count("select count(*) from detail where title = 'Foo' and url = ? and classid = 65 and memo = ' ' "
                  "and verity = 1 and email is null",
                  {url}),
            1);

  // The same fields are accepted from a link's query. "FOO" counts as the stored "Foo" although
  // the case, the address and the category differ, so the title alone decides what is a duplicate.
  r = admin.Get("/admin/wz_add.asp").Query("title", "FOO").Query("url", "u").Query("leibie", "0").Send();
  EXPECT_TRUE(Has(r, "相同名称的网站已经存在!"));
  EXPECT_TRUE(Has(r, kCloseLink));
  EXPECT_EQ(Count("select count(*) from detail"), 1);
}

struct IncompleteCase {
  const char* name;
  KeyValues form;
  bool logged;  // a failure for the log rather than the form's message
  friend void PrintTo(const IncompleteCase& c, std::ostream* os) { *os << c.name; }
};

class WzAddRefuses : public SitePopups, public ::testing::WithParamInterface<IncompleteCase> {};

// There are two ways to refuse: missing input gets the form's message, while a category that is no
// number ends the answer after its first "<br>" and goes to the log.
TEST_P(WzAddRefuses, StoresNothing) {
  const IncompleteCase& c = GetParam();
  PageCall call = admin.Post("/admin/wz_add.asp");
  for (const auto& [key, value] : c.form) call.Form(key, value);
  const PageResult r = call.Send();
  EXPECT_EQ(Count("select count(*) from detail"), 0);
  EXPECT_FALSE(Has(r, kCloseLink));
  if (c.logged) {
    EXPECT_EQ(r.body, "<br>");
    EXPECT_NE(ErrorLog().find("\\admin\\wz_add: AspClassInit"), std::string::npos);
  } else {
    EXPECT_EQ(r.body, "<br><font color=\"#DB0000\">表单不完整!</font><br>");
  }
}

// An empty field and one that is not sent both count as incomplete, as NoUrl and NoTitle show.
// "1;drop" is present, so it passes that test and fails later as a number.
INSTANTIATE_TEST_SUITE_P(
    Cases, WzAddRefuses,
    ::testing::Values(IncompleteCase{"NoUrl", {{"title", "T"}, {"url", ""}, {"leibie", "1"}, {"memo", "m"}}, false},
                      IncompleteCase{"NoTitle", {{"url", "u"}, {"leibie", "1"}}, false},
                      IncompleteCase{"NoCategory", {{"title", "T"}, {"url", "u"}}, false},
                      IncompleteCase{"CategoryNoNumber", {{"title", "T"}, {"url", "u"}, {"leibie", "1;drop"}}, true}),
    [](const auto& info) { return info.param.name; });

TEST_F(SitePopups, EditSavesAndKeepsApprovalAndEmail) {
  // The site starts as pending in category 65 with the fixture's e-mail address, so a save that
  // reset either verity or email would show in the row checked below.
  const int64_t id = AddSite("Old", 65, 0);
  const PageResult r = admin.Get("/admin/wz_edit.asp")
                           .Query("id", std::to_string(id))
                           .Query("modify", "yes")
                           .Query("title", "新\"名\"")
                           .Query("url", "http://n.cn/?a=1&b=2")
                           .Query("leibie", "66")
                           .Query("memo", "")
                           .Send();
  // The message comes before the form in the same answer, so the popup stays open on the saved
  // site.
  EXPECT_EQ(r.body.rfind("<br><font color=\"red\">网站信息修改成功!</font><br><html>", 0), 0u);
  // The quotation marks are stored as they were typed and turned into entities when the form is
  // written; escaping before the save would double them at the next edit.
  EXPECT_EQ(Count("select count(*) from detail where id = ? and title = '新\"名\"' and url = 'http://n.cn/?a=1&b=2' "
                  "and classid = 66 and memo = ' ' and verity = 0 and email = 'a@b.cn'",
                  {id}),
            1);
  EXPECT_TRUE(Has(r, "name=\"title\" value=\"新&quot;名&quot;\""));
  EXPECT_TRUE(Has(r, "name=\"url\" value=\"http://n.cn/?a=1&amp;b=2\""));
  EXPECT_TRUE(Has(r, "name=\"leibie\" value=\"66\""));
  // The hidden field is what makes the next submission a save; without modify=yes the page shows
  // the form and stores nothing.
  EXPECT_TRUE(Has(r, "<input type=\"hidden\" name=\"modify\" value=\"yes\">"));
}

// The edit form in the box the directory's other forms have: the heading
// row in the administration's 12 px bold, the fields on white and a button
// that says "提交" in every browser's language.
TEST_F(SitePopups, EditFormStandsInTheAdministrationsBox) {
  const int64_t id = AddSite("Old", 65, 0);
  const PageResult r = admin.Get("/admin/wz_edit.asp").Query("id", std::to_string(id)).Send();
  EXPECT_TRUE(Has(r, ".bai { font-size: 12px; color: #FFFFFF; font-weight: bold; }"));
  // The markup is compared byte for byte, with its CRLF line ends and indentation, so a change of
  // whitespace in the page needs the same change here.
  const std::string box =
      "<table width=\"100%\" border=\"0\" cellspacing=\"1\" cellpadding=\"3\" bgcolor=\"#ADAED6\">\r\n"
      "  <tr><td height=\"24\" bgcolor=\"#6D6FAA\" class=\"bai\">网站信息修改</td></tr>\r\n"
      "  <tr><td bgcolor=\"#FFFFFF\"><table border=\"0\" cellspacing=\"1\" cellpadding=\"3\">\r\n";
  EXPECT_TRUE(Has(r, box)) << r.body;
  EXPECT_TRUE(Has(r, "  </table></td></tr>\r\n  <tr><td bgcolor=\"#eeeeee\"><input type=\"submit\" value=\"提交\"></td></tr>\r\n"
                     "</table>\r\n<input type=\"hidden\" name=\"modify\" value=\"yes\">"));
  EXPECT_FALSE(Has(r, "<font size="));
  // A single submit button is allowed, so a second one left outside the box would fail.
  EXPECT_EQ(Times(r, "<input type=\"submit\""), 1);
}

// The start of the body alone does not tell the cases apart, because a plain "<br>" also begins
// the longer answers; the form flag separates a stopped request from a shown form.
struct EditCase {
  const char* name;
  KeyValues query;
  const char* body_start;  // what the answer begins with
  bool form;               // whether the stored values are shown
  friend void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }
};

class WzEditDoesNotSave : public SitePopups, public ::testing::WithParamInterface<EditCase> {};

// The row must keep its old title and category although most cases send new ones, and where the
// form appears it shows the stored title escaped, not the one that was sent.
TEST_P(WzEditDoesNotSave, KeepsTheRow) {
  const EditCase& c = GetParam();
  // This first site gets id 1, which the cases with a valid id refer to; its title holds a tag so
  // that unescaped output would be noticed.
  AddSite("Old<i>");
  PageCall call = admin.Get("/admin/wz_edit.asp");
  for (const auto& [key, value] : c.query) call.Query(key, value);
  const PageResult r = call.Send();
  EXPECT_EQ(r.body.rfind(c.body_start, 0), 0u) << r.body;
  EXPECT_EQ(Has(r, "value=\"Old&lt;i&gt;\""), c.form);
  EXPECT_FALSE(Has(r, "<i>"));
  EXPECT_EQ(Count("select count(*) from detail where id = 1 and title = 'Old<i>' and classid = 0"), 1);
}

// A bad id or category stops the page after "<br>". An empty title gives the message and then the
// stored values. "YES" is not "yes", so that request is a plain view. Id 77 is well formed but
// names no site, so the page opens without stored values.
INSTANTIATE_TEST_SUITE_P(
    Cases, WzEditDoesNotSave,
    ::testing::Values(
        EditCase{"NoId", {{"modify", "yes"}, {"title", "T"}, {"url", "u"}, {"leibie", "1"}}, "<br>参数丢失!", false},
        EditCase{"IdNoNumber", {{"id", "1 or 1=1"}, {"modify", "yes"}, {"title", "T"}, {"url", "u"}, {"leibie", "1"}},
                 "<br>", false},
        EditCase{"TitleEmpty", {{"id", "1"}, {"modify", "yes"}, {"title", ""}, {"url", "u"}, {"leibie", "1"}},
                 "<br><font color=\"red\">表单不完整!</font><br><html>", true},
        EditCase{"ModifyCapitals", {{"id", "1"}, {"modify", "YES"}, {"title", "T"}, {"url", "u"}, {"leibie", "1"}},
                 "<br><html>", true},
        EditCase{"CategoryNoNumber", {{"id", "1"}, {"modify", "yes"}, {"title", "T"}, {"url", "u"}, {"leibie", "x"}},
                 "<br>", false},
        EditCase{"GoneSite", {{"id", "77"}}, "<br><html>", false}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace tarvenix::testing
