// The profile update: its checks in their order, the stored trimmed fields
// and the moved zcdata, the failures that store nothing.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>

#include "includes/errdick.h"
#include "platform/db/recordset.h"
#include "platform/text/script.h"
#include "support/site_fixture.h"

namespace tarvenix {
namespace {

using Fields = std::map<std::string, std::string>;

// A form that passes each check. Tests copy it and alter what they examine, so a refusal can be
// put down to the altered field.
const Fields kValid = {{"name", "张三"},        {"email", "z@example.com"}, {"idcard", "110101199001011234"},
                       {"Sex", "1"},            {"dianhua", "010-88886666"}, {"youbian", "100010"},
                       {"dizhi", "北京市东城区"}};

constexpr std::string_view kSaved =
    "<script language=JavaScript>\ralert('修改成功！');window.location='usereditzl.asp'</script>";

// Fixture with one member, his id in id_ and his row as text in before_. Save() posts a form in
// his name; a test that expects no change compares a fresh Snapshot() with before_.
class ProfileUpdate : public testing::SiteTest {
 protected:
  void SetUp() override {
    SiteTest::SetUp();
    // The form fields start with values other than those in kValid, so a column that was not
    // written would show. The qq, dlcs, hb and b columns are not in the form and must survive a
    // save.
    id_ = InsertMember("zhang", "secret1",
                       {{"name", "旧名"}, {"email", "old@example.com"}, {"idcard", "123456789012345"}, {"Sex", 0},
                        {"dianhua", "1"}, {"youbian", "000000"}, {"dizhi", "旧址"}, {"qq", "888"},
                        {"zcdata", "2020-01-01 00:00:00"}, {"dlcs", 4}, {"hb", 50}, {"b", 2}});
    // Taken after the insert and before any request, so it is the state a refused save must leave
    // behind.
    before_ = Snapshot();
  }

  // Posts exactly the fields in the map, so erasing a key makes a form that lacks the field
  // altogether. Another username still goes with the id of zhang.
  testing::PageResult Save(const Fields& fields, std::string_view username = "zhang") {
    testing::PageCall call = Post("/usereditzlchk.asp").MemberLogin(username, std::to_string(id_));
    for (const auto& [key, value] : fields) call.Form(key, value);
    return call.Send();
  }

  // Every column of the member's row, as text.
  std::string Snapshot() {
    // Joining with NULL gives NULL in SQL, so one empty column would wipe out the whole text. The
    // ifnull calls turn such columns into '' first.
    return Scalar(
               "SELECT name||'|'||ifnull(email,'')||'|'||idcard||'|'||ifnull(Sex,'')||'|'||dianhua||'|'||youbian||'|'"
               "||dizhi||'|'||qq||'|'||ifnull(zcdata,'')||'|'||password||'|'||dlcs||'|'||hb||'|'||b "
               "FROM [user] WHERE id = ?",
               {id_})
        .Text();
  }

  int64_t id_ = 0;
  std::string before_;
};

// Takes the text from the same table of messages the program uses, so the cases name a number and
// do not repeat the wording.
std::string MessagePage(int64_t id) { return std::string(ErrdickMessage(id)); }

// Blanks around a value are dropped, those inside it stay: " 上海 浦东 " is stored as "上海 浦东". The
// email is trimmed too but not checked for the form of an address.
TEST_F(ProfileUpdate, StoresTheTrimmedFieldsAndTheTimeOfTheChange) {
  Fields fields = kValid;
  fields["name"] = "  李四  ";
  fields["email"] = " not an address ";
  fields["dizhi"] = " 上海 浦东 ";
  fields["youbian"] = " 200120";
  // Read before the save, so that zcdata can be shown to lie between this moment and the one after
  // the request. The old value from 2020 would fail the lower bound.
  const DateTime start = Now();
  const testing::PageResult r = Save(fields);
  EXPECT_EQ(r.body, kSaved);

  Recordset row;
  row.Open("SELECT * FROM [user] WHERE id = ?", Db(), adOpenForwardOnly, adLockReadOnly, {id_});
  EXPECT_EQ(row("name").Text(), "李四");
  EXPECT_EQ(row("email").Text(), "not an address");
  EXPECT_EQ(row("idcard").Text(), "110101199001011234");
  EXPECT_EQ(row("Sex").Text(), "1");
  EXPECT_EQ(row("dianhua").Text(), "010-88886666");
  EXPECT_EQ(row("youbian").Text(), "200120");
  EXPECT_EQ(row("dizhi").Text(), "上海 浦东");
  EXPECT_GE(row("zcdata").Date(), start);
  EXPECT_LE(row("zcdata").Date(), Now());
  // The account, the password, the standing and the other data keep their values.
  EXPECT_EQ(row("username").Text(), "zhang");
  EXPECT_EQ(row("qq").Text(), "888");
  EXPECT_EQ(row("dlcs").Integer(), 4);
  EXPECT_EQ(row("hb").Integer(), 50);
  EXPECT_EQ(row("b").Integer(), 2);
  EXPECT_TRUE(row("password").Text().starts_with("$argon2id$"));
  EXPECT_EQ(ErrorLog(), "");
}

// The email field is left out of the post altogether. Unlike a missing name, idcard, dianhua,
// youbian or dizhi, this does not stop the save.
TEST_F(ProfileUpdate, EmptyEmailIsStoredAsEntered) {
  Fields fields = kValid;
  fields.erase("email");
  EXPECT_EQ(Save(fields).body, kSaved);
  EXPECT_EQ(Scalar("SELECT email FROM [user] WHERE id = ?", {id_}).Text(), "");
}

// One refused form: the changes made to kValid and the number of the expected message.
struct CheckCase {
  const char* name;
  Fields changes;  // a value of "<absent>" removes the field
  int64_t message;
  friend void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }
};

class ProfileUpdateCheck : public ProfileUpdate, public ::testing::WithParamInterface<CheckCase> {};

// A refusal is a page with the message and no script, while a success is nothing but a script. The
// unchanged snapshot shows that the valid fields of the same form were not saved either.
TEST_P(ProfileUpdateCheck, FirstFailedCheckDecidesTheMessageAndNothingIsStored) {
  Fields fields = kValid;
  for (const auto& [key, value] : GetParam().changes) {
    if (value == "<absent>") {
      fields.erase(key);
    } else {
      fields[key] = value;
    }
  }
  const testing::PageResult r = Save(fields);
  EXPECT_EQ(r.status, 200);
  // The surrounding tag and four blanks on each side pin the message to its place, so the same
  // words elsewhere on the page would not do.
  EXPECT_NE(r.body.find("<span class=\"STYLE1\">    " + MessagePage(GetParam().message) + "    </span>"),
            std::string::npos)
      << r.body;
  EXPECT_EQ(r.body.find("<script"), std::string::npos);
  EXPECT_EQ(Snapshot(), before_);
  EXPECT_EQ(ErrorLog(), "");
}

// The checks run in this order: empty fields (4), characters in the name (2), postcode (5), idcard
// (6). The cases with two faults prove it, each expecting the earlier number. "1000.1" has the
// right six characters and "1234567890123e4" the allowed fifteen, so length alone cannot refuse
// them; both would also pass as numbers, which is why each character must be a digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileUpdateCheck,
    ::testing::Values(
        CheckCase{"name_empty", {{"name", ""}}, 4}, CheckCase{"name_blanks", {{"name", "   "}}, 4},
        CheckCase{"idcard_absent", {{"idcard", "<absent>"}}, 4}, CheckCase{"dianhua_empty", {{"dianhua", ""}}, 4},
        CheckCase{"youbian_blanks", {{"youbian", "  "}}, 4}, CheckCase{"dizhi_empty", {{"dizhi", ""}}, 4},
        CheckCase{"empty_field_before_bad_name", {{"dizhi", ""}, {"name", "a'b"}}, 4},
        CheckCase{"name_inner_blank", {{"name", "张 三"}}, 2}, CheckCase{"name_apostrophe", {{"name", "o'neil"}}, 2},
        CheckCase{"name_quote", {{"name", "a\"b"}}, 2}, CheckCase{"name_percent", {{"name", "50%"}}, 2},
        CheckCase{"name_dollar", {{"name", "a$"}}, 2}, CheckCase{"name_angle", {{"name", "<b>"}}, 2},
        CheckCase{"bad_name_before_bad_postcode", {{"name", "a;b"}, {"youbian", "1"}}, 2},
        CheckCase{"postcode_five_digits", {{"youbian", "10001"}}, 5},
        CheckCase{"postcode_seven_digits", {{"youbian", "1000100"}}, 5},
        CheckCase{"postcode_letters", {{"youbian", "10001a"}}, 5},
        CheckCase{"postcode_decimal_point", {{"youbian", "1000.1"}}, 5},
        CheckCase{"bad_postcode_before_bad_idcard", {{"youbian", "1"}, {"idcard", "1"}}, 5},
        CheckCase{"idcard_14_digits", {{"idcard", "12345678901234"}}, 6},
        CheckCase{"idcard_19_digits", {{"idcard", "1234567890123456789"}}, 6},
        CheckCase{"idcard_17_digits_and_x", {{"idcard", "12345678901234567X"}}, 6},
        CheckCase{"idcard_exponent", {{"idcard", "1234567890123e4"}}, 6}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

// The ends of the range are allowed; 14 and 19 digits are refused in the cases above. Each round
// overwrites the same row, so the value read back must come from that round's save.
TEST_F(ProfileUpdate, IdCardNumbersOfFifteenToEighteenDigitsPass) {
  for (const char* idcard : {"123456789012345", "1234567890123456", "12345678901234567", "123456789012345678"}) {
    Fields fields = kValid;
    fields["idcard"] = idcard;
    EXPECT_EQ(Save(fields).body, kSaved) << idcard;
    EXPECT_EQ(Scalar("SELECT idcard FROM [user] WHERE id = ?", {id_}).Text(), idcard);
  }
}

// The characters refused in a name are allowed in dizhi and dianhua. They must be stored unchanged
// as data: neither run as SQL nor escaped on the way in.
TEST_F(ProfileUpdate, ValuesReachTheDatabaseAsTheyStand) {
  Fields fields = kValid;
  fields["dizhi"] = "x'); DROP TABLE [user]; --";
  fields["dianhua"] = "<script>";
  EXPECT_EQ(Save(fields).body, kSaved);
  EXPECT_EQ(Scalar("SELECT dizhi FROM [user] WHERE id = ?", {id_}).Text(), "x'); DROP TABLE [user]; --");
  EXPECT_EQ(Scalar("SELECT dianhua FROM [user] WHERE id = ?", {id_}).Text(), "<script>");
}

// Sex has no message of its own, and even an empty one does not count as a missing field. The save
// fails with an empty body and one log entry per attempt, and the snapshot shows that none of the
// other fields was written.
TEST_F(ProfileUpdate, SexThatIsNoWholeNumberFailsTheSaveWithoutChange) {
  for (const char* sex : {"男", "1.5", ""}) {
    Fields fields = kValid;
    fields["Sex"] = sex;
    EXPECT_EQ(Save(fields).body, "") << sex;
    EXPECT_EQ(Snapshot(), before_) << sex;
  }
  EXPECT_EQ(ErrorLogEntries().size(), 3u);
  EXPECT_NE(ErrorLog().find("\\usereditzlchk: AspClassInit   "), std::string::npos);
}

// The state pairs the name ghost with the id of zhang. The page must neither update the row of
// that id nor create one for the name.
TEST_F(ProfileUpdate, AccountWithoutRowIsNoLogin) {
  const testing::PageResult r = Save(kValid, "ghost");
  EXPECT_EQ(r.status, 302);
  EXPECT_EQ(r.location, "login.asp");
  EXPECT_EQ(Count("SELECT COUNT(*) FROM [user] WHERE username = 'ghost'"), 0);
  EXPECT_EQ(Snapshot(), before_);
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(ProfileUpdate, OnlyTheSignedLoginStateNamesTheRow) {
  const int64_t other = InsertMember("li", "secret2", {{"name", "李"}});
  testing::PageCall call = Post("/usereditzlchk.asp").MemberLogin("zhang", std::to_string(id_));
  for (const auto& [key, value] : kValid) call.Form(key, value);
  // These extra fields name the row of li. The save succeeds, but for zhang, and the name in the
  // row of li stays 李.
  call.Form("username", "li").Form("id", std::to_string(other));
  EXPECT_EQ(call.Send().body, kSaved);
  EXPECT_EQ(Scalar("SELECT name FROM [user] WHERE id = ?", {other}).Text(), "李");

  // A state whose signature does not match its name is no login at all.
  auto forged = MemberLoginKeys("zhang", std::to_string(id_));
  for (auto& [key, value] : forged)
    if (key == "username") value = "li";
  // The form has nothing but a name, which would give message 4 after a valid login. The redirect
  // therefore shows that the login is checked before the fields.
  const testing::PageResult r = Post("/usereditzlchk.asp").CookieKeys("dick", forged).Form("name", "x").Send();
  EXPECT_EQ(r.location, "login.asp");
  EXPECT_EQ(Scalar("SELECT name FROM [user] WHERE id = ?", {other}).Text(), "李");
}

// The form itself is valid, so the missing login is what prevents the save.
TEST_F(ProfileUpdate, VisitorWithoutLoginIsSentToLogin) {
  testing::PageCall call = Post("/usereditzlchk.asp");
  for (const auto& [key, value] : kValid) call.Form(key, value);
  const testing::PageResult r = call.Send();
  EXPECT_EQ(r.status, 302);
  EXPECT_EQ(r.location, "login.asp");
  EXPECT_EQ(Snapshot(), before_);
}

}  // namespace
}  // namespace tarvenix
