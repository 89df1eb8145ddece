// The shop settings: the form shows the member's own values escaped; the
// save stores the trimmed values in the poster's own row only, refuses
// empty ones, and writes nothing without a signed same-site login.
#include <ostream>

#include "includes/errdick.h"
#include "pages/shop/shop_fixture.h"

namespace tarvenix {
namespace {

using shop_testing::Has;

// Compared with the whole body, so a successful save must answer with this script and nothing
// else.
constexpr std::string_view kSaved =
    "<script language=JavaScript>\ralert('修改成功！');window.location='usersdeditzl.asp'</script>";

// Two members are kept so that a test can show both that the poster's row has the right values and
// that the other row stays as it was.
class ShopSettingsEditor : public shop_testing::ShopTest {
 protected:
  void SetUp() override {
    // The base set-up runs first because the inserts below go through its database.
    ShopTest::SetUp();
    // The values hold a quote, which would end the input's value attribute, and a closing textarea
    // tag, which would end the text area, so each field fails visibly if it is not escaped.
    me_ = InsertMember("me", "pw", {{"sdname", "旧店\"<"}, {"sdjj", "a</textarea>&b"}});
    other_ = InsertMember("other", "pw", {{"sdname", "别人的店"}, {"sdjj", "别人的简介"}});
  }
  // Posts with a valid login of the first member, so a refusal comes from the values or from the
  // member's row, not from the sender.
  testing::PageResult Save(std::string_view sdname, std::string_view sdjj) {
    return Post("/usersdeditzlchk.asp").MemberLogin("me", std::to_string(me_)).Form("sdname", sdname)
        .Form("sdjj", sdjj).Send();
  }
  std::string Row(int64_t id) {
    // Both columns are read as one text to compare a row at once. In SQL, joining with NULL gives
    // NULL, so ifnull keeps one unset column from hiding the other.
    return Scalar("SELECT ifnull(sdname,'') || '|' || ifnull(sdjj,'') FROM [user] WHERE id = ?", {id}).Text();
  }
  int64_t me_ = 0, other_ = 0;
};

TEST_F(ShopSettingsEditor, FormShowsTheStoredValuesEscaped) {
  const testing::PageResult r = Get("/usersdeditzl.asp").MemberLogin("me", std::to_string(me_)).Send();
  ASSERT_EQ(r.status, 200);
  EXPECT_TRUE(Has(r.body, "name=\"sdname\" type=\"text\" class=\"inputa\" size=\"40\" value=\"旧店&quot;&lt;\""));
  EXPECT_TRUE(Has(r.body, ">a&lt;/textarea&gt;&amp;b</textarea>"));
  EXPECT_TRUE(Has(r.body, "action=\"usersdeditzlchk.asp\""));
  EXPECT_FALSE(Has(r.body, "别人的店"));
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(ShopSettingsEditor, FormWithoutASignedLoginGoesToLogin) {
  // The cookie has the keys of a login but is set by hand, without the signature, and must not be
  // enough to see the form.
  const testing::PageResult r =
      Get("/usersdeditzl.asp").CookieKeys("dick", {{"username", "me"}, {"id", "1"}, {"domain", "localhost"}}).Send();
  EXPECT_EQ(r.status, 302);
  EXPECT_EQ(r.location, "login.asp");
}

// The other member is named in the query, in the form's username and in the form's id. The login
// belongs to the first member, and that alone decides which row is written.
TEST_F(ShopSettingsEditor, SaveStoresTheTrimmedValuesInTheOwnRowOnly) {
  const testing::PageResult r =
      Post("/usersdeditzlchk.asp?username=other")
          .MemberLogin("me", std::to_string(me_))
          .Form("username", "other")
          .Form("id", std::to_string(other_))
          .Form("sdname", "  新 店  ")
          .Form("sdjj", " 第一行\r\n第二行 ")
          .Send();
  EXPECT_EQ(r.body, kSaved);
  // Only the outer blanks go: the one inside the name and the line break inside the introduction
  // are stored as sent.
  EXPECT_EQ(Row(me_), "新 店|第一行\r\n第二行");
  EXPECT_EQ(Row(other_), "别人的店|别人的简介");
  EXPECT_EQ(ErrorLog(), "");
}

// The first field only labels the case in the test output; the other two are posted.
struct Refused {
  const char* name;
  const char* sdname;
  const char* sdjj;
  friend void PrintTo(const Refused& c, std::ostream* os) { *os << c.name; }
};

class ShopSettingsIncomplete : public ShopSettingsEditor, public ::testing::WithParamInterface<Refused> {};

TEST_P(ShopSettingsIncomplete, EmptyValueShowsMessageFourAndSavesNothing) {
  // The row is read before the post and compared afterwards, so saving just the one filled value
  // would fail too.
  const std::string before = Row(me_);
  const testing::PageResult r = Save(GetParam().sdname, GetParam().sdjj);
  EXPECT_TRUE(Has(r.body, ErrdickMessage(errdick_message::kIncomplete)));
  // The success answer is a script, so the absence of one shows that the message did not come
  // together with it.
  EXPECT_FALSE(Has(r.body, "<script"));
  EXPECT_EQ(Row(me_), before);
}

// Three blanks count as empty, because the value is judged after trimming.
INSTANTIATE_TEST_SUITE_P(Cases, ShopSettingsIncomplete,
                         ::testing::Values(Refused{"blank_name", "   ", "简介"}, Refused{"empty_intro", "店", ""},
                                           Refused{"both", "", ""}));

// Each sender breaks one condition and keeps the others: the signature, the domain in the login,
// or the origin of the request.
enum class Sender { kUnsigned, kForeignDomain, kForeignOrigin };

class ShopSettingsSender : public ShopSettingsEditor, public ::testing::WithParamInterface<Sender> {};

TEST_P(ShopSettingsSender, SaveWithoutAValidSameSiteLoginGoesToLoginAndChangesNothing) {
  const std::string before = Row(me_);
  // Both values are filled in, so an incomplete form cannot be the reason for the refusal.
  testing::PageCall call = Post("/usersdeditzlchk.asp").Form("sdname", "x").Form("sdjj", "y");
  switch (GetParam()) {
    case Sender::kUnsigned:
      // Name, id and domain are right here; only the signature is missing.
      call.CookieKeys("dick", {{"username", "me"}, {"id", std::to_string(me_)}, {"domain", "localhost"}});
      break;
    case Sender::kForeignDomain:
      call.MemberLogin("me", std::to_string(me_), "elsewhere.example");
      break;
    case Sender::kForeignOrigin:
      // The login itself is valid; the Origin header alone marks the request as coming from
      // another site.
      call.MemberLogin("me", std::to_string(me_)).Header("Origin", "http://evil.example");
      break;
  }
  const testing::PageResult r = call.Send();
  EXPECT_EQ(r.status, 302);
  EXPECT_EQ(r.location, "login.asp");
  EXPECT_EQ(Row(me_), before);
}

INSTANTIATE_TEST_SUITE_P(Senders, ShopSettingsSender,
                         ::testing::Values(Sender::kUnsigned, Sender::kForeignDomain, Sender::kForeignOrigin));

TEST_F(ShopSettingsEditor, VanishedMembersLoginNoLongerHolds) {
  // The row goes while the login stays correctly signed, so the save has to look the member up
  // again. The answer is the usual way to the login page, with nothing logged.
  Db().Execute("DELETE FROM [user] WHERE id = ?", {me_});
  const testing::PageResult r = Save("店", "简介");
  EXPECT_EQ(r.status, 302);
  EXPECT_EQ(r.location, "login.asp");
  EXPECT_EQ(ErrorLog(), "");
  EXPECT_EQ(Row(other_), "别人的店|别人的简介");
}

}  // namespace
}  // namespace tarvenix
