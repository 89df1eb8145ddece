// Site submission and category proposal on `add`: what is stored, what is
// refused, the repeat guards and the category choices of both forms.
#include <gtest/gtest.h>

#include "pages/directory/directory_fixture.h"

namespace tarvenix::testing {
namespace {

// Searched for within the page, not compared with the whole body, since a stored submission
// answers with more than this script.
constexpr std::string_view kStoredAlert = "alert('你的网站信息已经成功提交！');window.location.href='index_www.asp';";
constexpr std::string_view kProposalMessage =
    "新网站分类信息已经成功提交！我们会在72小时内审核（未审核通过的分类不在前台显示）！";
// A text of the page with the two forms. Finding it after a submission means that the visitor was
// shown the forms again.
constexpr std::string_view kForms = "填写贵站相关资料";

// One departure from a complete submission and its outcome. `logged` tells a failure, which
// answers with an empty body and one log entry, from a refusal the visitor is told about.
struct SiteCase {
  std::string_view name;
  KeyValues changes;     // over a complete submission; "" removes the field
  bool stored;
  std::string_view body;  // the whole answer when nothing is stored
  bool logged = false;
};

class SiteSubmission : public DirectoryTest, public ::testing::WithParamInterface<SiteCase> {};

// Each case changes one thing in a form that would otherwise be stored, so the outcome can be put
// down to that change.
TEST_P(SiteSubmission, StoresOnlyACompleteSiteWithAWebAddress) {
  KeyValues form = {{"action", "add_wz"}, {"title", "澄岭论坛"},      {"leibie", "65"},
                    {"Email", "a@b.cn"},  {"url", "http://bbs.cl/"}, {"memo", "本地论坛"}};
  for (const auto& [key, value] : GetParam().changes) {
    // The old value goes first and the new one is appended, so a field is never sent twice. An
    // empty value stops after the removal: the field is then absent from the post, not present and
    // empty.
    std::erase_if(form, [&](const auto& kv) { return kv.first == key; });
    if (!value.empty()) form.emplace_back(key, value);
  }
  PageCall call = Post("/add.asp");
  for (const auto& [key, value] : form) call.Form(key, value);
  const PageResult r = call.Send();
  if (GetParam().stored) {
    EXPECT_TRUE(Has(r.body, kStoredAlert)) << r.body;
    // A visitor's site is stored with `verity` 0, so it waits for approval. The other columns show
    // that the values arrive unchanged.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM detail WHERE title = '澄岭论坛' AND verity = 0 AND email = 'a@b.cn' "
                    "AND memo = '本地论坛'"),
              1);
  } else {
    // The whole body is compared, so a refusal may not carry any part of the page with it.
    EXPECT_EQ(r.body, GetParam().body);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM detail"), 0);
  }
  EXPECT_EQ(ErrorLogEntries().size(), GetParam().logged ? 1u : 0u);
}

// Missing fields and unusable addresses are answered with a message and not logged. A category
// that is no plain whole number, or a text too long, gives an empty answer and a log entry. "065"
// fails although it would read as 65: the digits must be in their usual form. "0" is accepted and
// files the site under no category.
INSTANTIATE_TEST_SUITE_P(
    Cases, SiteSubmission,
    ::testing::Values(
        SiteCase{"Complete", {}, true, ""},
        SiteCase{"SecureAddressAnyCase", {{"url", "HTTPS://bbs.cl/"}}, true, ""},
        SiteCase{"UnderNoCategory", {{"leibie", "0"}}, true, ""},
        SiteCase{"NoEmail", {{"Email", ""}}, false, "表单填写不完整！"},
        SiteCase{"NoCategory", {{"leibie", ""}}, false, "表单填写不完整！"},
        SiteCase{"NoMemo", {{"memo", ""}}, false, "表单填写不完整！"},
        SiteCase{"ScriptAddress", {{"url", "javascript:alert(1)"}}, false, "网站地址不正确！"},
        SiteCase{"DataAddress", {{"url", "data:text/html,x"}}, false, "网站地址不正确！"},
        SiteCase{"BareHost", {{"url", "www.cl.cn"}}, false, "网站地址不正确！"},
        SiteCase{"InjectedCategory", {{"leibie", "1 or 1=1"}}, false, "", true},
        SiteCase{"LeadingZeroCategory", {{"leibie", "065"}}, false, "", true},
        SiteCase{"NegativeCategory", {{"leibie", "-1"}}, false, "", true},
        SiteCase{"FractionCategory", {{"leibie", "65.5"}}, false, "", true},
        SiteCase{"LongTitle", {{"title", std::string(101, 'x')}}, false, "", true},
        SiteCase{"LongMemo", {{"memo", std::string(256, 'm')}}, false, "", true}),
    [](const auto& info) { return std::string(info.param.name); });

// Blanks count as filled in and are not trimmed. Only a field without any character is incomplete,
// as the cases above show.
TEST_F(DirectoryTest, BlankTitleIsStoredAsReceived) {
  Post("/add.asp").Form("action", "add_wz").Form("title", "  ").Form("leibie", "65").Form("Email", "a@b.cn")
      .Form("url", "http://x.cn/").Form("memo", " ").Send();
  EXPECT_EQ(Count("SELECT COUNT(*) FROM detail WHERE title = '  ' AND memo = ' ' AND classid = 65"), 1);
}

TEST_F(DirectoryTest, SameTitleInOneSessionIsStoredOnce) {
  // The repeat guard alone, without the interval between submissions.
  SetInstallation("DirectorySeconds", "0");
  // The guard lives in the session, so the submissions must share one browser; separate posts
  // would each start without a last title.
  Browser b = NewBrowser();
  auto submit = [&](std::string_view title, std::string_view url) {
    return b.Post("/add.asp").Form("action", "add_wz").Form("title", title).Form("leibie", "65")
        .Form("Email", "a@b.cn").Form("url", url).Form("memo", "m").Send();
  };
  EXPECT_TRUE(Has(submit("澄岭论坛", "http://a.cn/").body, kStoredAlert));
  // The address differs but the title does not, and that is enough for a repeat. The visitor gets
  // the forms again with no success alert.
  const PageResult again = submit("澄岭论坛", "http://b.cn/");
  EXPECT_TRUE(Has(again.body, kForms));
  EXPECT_FALSE(Has(again.body, "alert('你的"));
  EXPECT_EQ(Count("SELECT COUNT(*) FROM detail"), 1);
  EXPECT_TRUE(Has(submit("Abc", "http://a.cn/").body, kStoredAlert));
  // exact comparison makes "ABC" a new title after "Abc". Each stored title takes the place of the
  // last one.
  EXPECT_TRUE(Has(submit("ABC", "http://a.cn/").body, kStoredAlert));  // exact comparison
  // A new session does not know the last title.
  EXPECT_TRUE(Has(Post("/add.asp").Form("action", "add_wz").Form("title", "ABC").Form("leibie", "65")
                      .Form("Email", "a@b.cn").Form("url", "http://a.cn/").Form("memo", "m").Send().body,
                  kStoredAlert));
  // One row for the first title, one for "Abc", and two for "ABC", from two sessions.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM detail"), 4);
}

// The first post fails on the category "x". If it had noted its title, the corrected post would be
// taken for a repeat; if it had started the interval, that post would come too soon. Either way
// the visitor could not mend a slip at once.
TEST_F(DirectoryTest, RefusedSubmissionLeavesTheRepeatGuardAsItWas) {
  Browser b = NewBrowser();
  b.Post("/add.asp").Form("action", "add_wz").Form("title", "T").Form("leibie", "x").Form("Email", "a@b.cn")
      .Form("url", "http://a.cn/").Form("memo", "m").Send();
  EXPECT_TRUE(Has(b.Post("/add.asp").Form("action", "add_wz").Form("title", "T").Form("leibie", "65")
                      .Form("Email", "a@b.cn").Form("url", "http://a.cn/").Form("memo", "m").Send().body,
                  kStoredAlert));
}

// The field is named `email` here and `Email` in the other tests, so names are matched without
// regard to case, and the address line serves as well as a posted form.
TEST_F(DirectoryTest, GetRequestSubmitsLikeTheForm) {
  const PageResult r = Get("/add.asp").Query("action", "add_wz").Query("title", "T").Query("leibie", "66")
                           .Query("email", "a@b.cn").Query("url", "http://a.cn/").Query("memo", "m").Send();
  EXPECT_TRUE(Has(r.body, kStoredAlert));
  EXPECT_EQ(Count("SELECT COUNT(*) FROM detail WHERE classid = 66"), 1);
}

// One proposal and the row it must leave. `level` is worked out by the page from the parent, so it
// is an expectation and not part of what is sent.
struct ProposalCase {
  std::string_view name;
  std::string_view leibie;  // "parent" for the level-2 category made below
  std::string_view memo;
  int64_t level;
  std::string_view stored_memo;
};

class CategoryProposal : public DirectoryTest, public ::testing::WithParamInterface<ProposalCase> {};

TEST_P(CategoryProposal, StoresAWaitingCategoryOneBelowItsParent) {
  const int64_t parent = InsertCategory("子类", 65, 1, 2);
  // The id of the inserted parent is not known when the cases are listed, so the word "parent"
  // stands for it until the test runs.
  const std::string leibie = GetParam().leibie == "parent" ? std::to_string(parent) : std::string(GetParam().leibie);
  const PageResult r = Post("/add.asp").Form("action", "add_leibie").Form("classname", "新类")
                           .Form("leibie", leibie).Form("memo", GetParam().memo).Send();
  EXPECT_TRUE(Has(r.body, kProposalMessage));
  // The message must come without a link, which also shows that the page with its forms was not
  // written along with it.
  EXPECT_FALSE(Has(r.body, "<a "));
  // `topclass` is compared with the value sent, even where no such category exists. Like a site, a
  // proposal starts with `verity` 0.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM feilei WHERE classname = '新类' AND topclass = ? AND level = ? AND memo = ? "
                  "AND verity = 0",
                  {std::stoll(leibie), GetParam().level, GetParam().stored_memo}),
            1);
}

// A parent on level 2 gives 2 + 1 = 3. With "0" there is no parent and the level is 1; 9999 names
// no category and is treated the same, though the number is kept in the row. An empty memo is
// stored as one blank.
INSTANTIATE_TEST_SUITE_P(Cases, CategoryProposal,
                         ::testing::Values(ProposalCase{"BelowLevelTwo", "parent", "", 3, " "},
                                           ProposalCase{"TopLevel", "0", "说明", 1, "说明"},
                                           ProposalCase{"UnknownParent", "9999", "", 1, " "}),
                         [](const auto& info) { return std::string(info.param.name); });

// A missing name or parent brings the message and no log entry. The trailing blank in "0 " and a
// name of 51 characters are failures: empty answers, and the two entries counted at the end.
TEST_F(DirectoryTest, ProposalRefusals) {
  EXPECT_EQ(Post("/add.asp").Form("action", "add_leibie").Form("leibie", "0").Send().body, "表单填写不完整！");
  EXPECT_EQ(Post("/add.asp").Form("action", "add_leibie").Form("classname", "x").Send().body, "表单填写不完整！");
  EXPECT_EQ(Post("/add.asp").Form("action", "add_leibie").Form("classname", "x").Form("leibie", "0 ").Send().body, "");
  EXPECT_EQ(Post("/add.asp").Form("action", "add_leibie").Form("classname", std::string(51, 'c')).Form("leibie", "0")
                .Send().body,
            "");
  EXPECT_EQ(ErrorLogEntries().size(), 2u);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM feilei WHERE verity = 0"), 0);
}

// A site and a category may bear the same name in one session, because each kind remembers its own
// last entry. The first proposal is therefore stored, and the second is the repeat.
TEST_F(DirectoryTest, ProposalGuardIsItsOwn) {
  Browser b = NewBrowser();
  b.Post("/add.asp").Form("action", "add_wz").Form("title", "同名").Form("leibie", "65").Form("Email", "a@b.cn")
      .Form("url", "http://a.cn/").Form("memo", "m").Send();
  auto propose = [&] {
    return b.Post("/add.asp").Form("action", "add_leibie").Form("classname", "同名").Form("leibie", "0").Send();
  };
  EXPECT_TRUE(Has(propose().body, kProposalMessage));
  EXPECT_TRUE(Has(propose().body, kForms));
  EXPECT_EQ(Count("SELECT COUNT(*) FROM feilei WHERE classname = '同名'"), 1);
}

TEST_F(DirectoryTest, BothSelectsListTheTreeWithWaitingCategoriesMarked) {
  // The seeded categories go first, so that the complete list of options can be compared.
  Db().Execute("DELETE FROM feilei");
  const int64_t a = InsertCategory("A");
  const int64_t b = InsertCategory("B", a, 1, 2);
  // C waits below two approved categories, while E further down is approved below the waiting D.
  // The mark goes by the category's own state: C bears it, E does not.
  const int64_t c = InsertCategory("C", b, 0, 3);
  const int64_t d = InsertCategory("D", 0, 0);
  InsertCategory("E", d, 1, 2);
  // No category 7777 exists, so the walk down from the top never reaches this row, and it is
  // missing from both lists.
  InsertCategory("orphan", 7777);
  const std::string body = Get("/add.asp").Send().body;
  // The order is depth first, each option showing the path from the top. E's id is taken to be `d
  // + 1`, so E must stay the insert right after D.
  const std::string tree = "<option value='" + std::to_string(a) + "'>A</option>\r\n<option value='" +
                           std::to_string(b) + "'>A＞B</option>\r\n<option value='" + std::to_string(c) +
                           "'>A＞B＞C(未审核)</option>\r\n<option value='" + std::to_string(d) +
                           "'>D(未审核)</option>\r\n<option value='" + std::to_string(d + 1) + "'>D＞E</option>\r\n";
  // The first option and the closing tag are part of the text searched for, so nothing can stand
  // before, between or after the expected options.
  EXPECT_TRUE(Has(body, "<option value='0' selected>请选择软件分类</option>\r\n" + tree + "</select>")) << body;
  EXPECT_TRUE(Has(body, "<option value='0' selected>没有上级类别</option>\r\n" + tree + "</select>"));
  EXPECT_FALSE(Has(body, "orphan"));
}

TEST_F(DirectoryTest, TreeStopsAtSixLevels) {
  Db().Execute("DELETE FROM feilei");
  int64_t parent = 0;
  // Each new id becomes the parent of the next insert, which makes a single chain of seven.
  for (int level = 1; level <= 7; ++level) parent = InsertCategory("L" + std::to_string(level), parent, 1, level);
  const std::string body = Get("/add.asp").Send().body;
  EXPECT_TRUE(Has(body, ">L1＞L2＞L3＞L4＞L5＞L6</option>"));
  EXPECT_FALSE(Has(body, "L7"));
  // 2 × (6 + 1) = 14. The seventh level is dropped without ending the page.
  EXPECT_EQ(Occurrences(body, "<option value="), 2u * 7u);  // six levels and the first option, twice
}

// A proposal shows up in the lists before anyone has approved it, so any visitor's text reaches
// other visitors at once. The two occurrences are one for each select.
TEST_F(DirectoryTest, ProposedMarkupIsShownOnlyEscaped) {
  Post("/add.asp").Form("action", "add_leibie").Form("classname", "<img src=x onerror=alert(1)>'x").Form("leibie", "0")
      .Send();
  const std::string body = Get("/add.asp").Send().body;
  EXPECT_FALSE(Has(body, "<img src=x"));
  EXPECT_EQ(Occurrences(body, "&lt;img src=x onerror=alert(1)&gt;&#39;x(未审核)</option>"), 2u);
}

// The address is escaped twice: once as an attribute of the link, and again because the whole link
// is the value of an input. Its quote becomes &quot; and then &amp;quot;. With one step missing,
// the snippet a visitor copies would be broken.
TEST_F(DirectoryTest, LinkSnippetsNameTheSiteAddressEscaped) {
  Db().Execute("UPDATE config SET web = 'http://cl.cn/\"><q>'");
  const std::string body = Get("/add.asp").Send().body;
  EXPECT_FALSE(Has(body, "<q>"));
  EXPECT_TRUE(Has(body, "value=\"&lt;a href=&quot;http://cl.cn/&amp;quot;&amp;gt;&amp;lt;q&amp;gt;&quot; "
                        "target=&quot;_blank&quot;&gt;澄岭信息网&lt;/a&gt;\""));
}


TEST_F(DirectoryTest, OneSubmissionAndOneProposalAMinuteForAnAddressOrASession) {
  Browser b = NewBrowser();
  // Takes the call ready made, so that each use can choose its session and address. The number
  // gives each submission a title of its own, so a refusal comes from the interval and not from
  // the repeat guard.
  auto submit = [&](PageCall call, int i) {
    return call.Form("action", "add_wz").Form("title", "站" + std::to_string(i)).Form("leibie", "65")
        .Form("Email", "a@b.cn").Form("url", "http://a.cn/").Form("memo", "m").Send();
  };
  auto propose = [&](PageCall call, int i) {
    return call.Form("action", "add_leibie").Form("classname", "类" + std::to_string(i)).Form("leibie", "0").Send();
  };
  EXPECT_TRUE(Has(submit(b.Post("/add.asp"), 0).body, kStoredAlert));
  // Follows the site submission directly and is accepted: the two kinds are timed apart.
  EXPECT_TRUE(Has(propose(b.Post("/add.asp"), 0).body, kProposalMessage)) << "a kind of its own";
  for (int i = 1; i <= 20; ++i) {
    // From the same address without cookies, or from the same session at
    // another address: the page with its forms, and the alert saying why.
    const PageResult by_address = submit(Post("/add.asp"), i);
    ASSERT_TRUE(Has(by_address.body, kForms)) << i;
    ASSERT_TRUE(Has(by_address.body, "alert('你的提交间隔是60秒"));
    // The offset of 100 keeps these titles apart from those of the posts without cookies: the loop
    // uses 1 to 20 and 101 to 120.
    ASSERT_TRUE(Has(submit(b.Post("/add.asp").RemoteAddress("10.0.0.2"), i + 100).body, kForms));
    ASSERT_FALSE(Has(propose(Post("/add.asp"), i).body, kProposalMessage));
    ASSERT_FALSE(Has(propose(b.Post("/add.asp").RemoteAddress("10.0.0.2"), i + 100).body, kProposalMessage));
  }
  // Twenty rounds of four refused posts have added nothing to the first site and the first
  // proposal.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM detail"), 1);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM feilei WHERE verity = 0"), 1);
  // Another visitor, elsewhere, is not held back.
  EXPECT_TRUE(Has(submit(Post("/add.asp").RemoteAddress("10.0.0.3"), 999).body, kStoredAlert));
  EXPECT_TRUE(Has(propose(Post("/add.asp").RemoteAddress("10.0.0.3"), 999).body, kProposalMessage));
  EXPECT_EQ(ErrorLog(), "");
}

// Within the bound a second site or proposal (another title) is told so,
// with the interval the setting holds, above the forms; a reload of the
// title just stored is the forms without a word.
TEST_F(DirectoryTest, ASecondSubmissionWithinTheIntervalIsToldSo) {
  // A value other than the 60 seconds of the test above shows that the alert takes its number from
  // the setting.
  SetInstallation("DirectorySeconds", "90");
  const std::string too_soon = "<script language=JavaScript>\ralert('你的提交间隔是90秒，请等会再次提交！');</script>";
  Browser b = NewBrowser();
  auto submit = [&](std::string_view title) {
    return b.Post("/add.asp").Form("action", "add_wz").Form("title", title).Form("leibie", "65")
        .Form("Email", "a@b.cn").Form("url", "http://a.cn/").Form("memo", "m").Send();
  };
  auto propose = [&](std::string_view classname) {
    return b.Post("/add.asp").Form("action", "add_leibie").Form("classname", classname).Form("leibie", "0").Send();
  };
  ASSERT_TRUE(Has(submit("甲").body, kStoredAlert));
  ASSERT_TRUE(Has(propose("甲类").body, kProposalMessage));
  // The script must come before the page's first tag, hence the comparison with the start of the
  // body. Both titles are new, so the interval alone refuses them.
  for (const PageResult& refused : {submit("乙"), propose("乙类")}) {
    EXPECT_TRUE(refused.body.starts_with(too_soon + "<html>\r\n")) << refused.body.substr(0, 200);
    EXPECT_TRUE(Has(refused.body, kForms));
  }
  // The same titles as the stored ones are known as repeats although the interval has not passed,
  // so the alert stays away. It also shows that the refused titles in between did not take the
  // place of the last stored ones.
  for (const PageResult& reload : {submit("甲"), propose("甲类")}) {
    EXPECT_TRUE(reload.body.starts_with("<html>\r\n"));
    EXPECT_FALSE(Has(reload.body, "提交间隔"));
  }
  EXPECT_EQ(Count("SELECT COUNT(*) FROM detail"), 1);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM feilei WHERE verity = 0"), 1);
  EXPECT_EQ(ErrorLog(), "");
}

}  // namespace
}  // namespace tarvenix::testing
