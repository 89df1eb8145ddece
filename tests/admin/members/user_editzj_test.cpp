// The personal-data popup: the form prefilled and escaped, the save's checks
// in their order with their numbered messages, the trimmed values and the
// time of the change.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>

#include "admin/members/member_admin_fixture.h"
#include "includes/errdick.h"

namespace tarvenix {
namespace {

using testing::Has;
using testing::PageResult;
using Fields = std::map<std::string, std::string>;

// Posts the personal-data form for one member and compares the row before and after. `kValid` is a
// set the page accepts, and the refusal cases overlay one or two of its fields, so a refusal can
// come from nothing but those changes. `Save` sends the map as form fields, and `Row` flattens
// several columns into one string for comparison. The blanks around the name in `kValid` let the
// first test see that values are trimmed.
const Fields kValid = {
    {"name", " 王五 "},    {"email", "w@example.com"}, {"idcard", "110101199001011234"}, {"Sex", "0"},
    {"dianhua", "0571-1"}, {"youbian", "310000"},      {"dizhi", "澄岭市人民路1号"}};

class PersonalData : public testing::MemberAdminTest {
 protected:
  void SetUp() override {
    MemberAdminTest::SetUp();
    // Each seed serves a later test: the name needs escaping, Sex 1 must be preselected, and the
    // date in 2020 is old enough to show that a save renews it.
    id_ = std::to_string(
        InsertMember("alice", "secret1",
                     {{"name", "A\"<x>"}, {"Sex", 1}, {"youbian", "100000"}, {"zcdata", "2020-01-01 00:00:00"}}));
  }
  PageResult Save(const Fields& fields, const std::string& id) {
    auto call = Admin().Post("/admin/user_editzjchk.asp").Query("id", id);
    for (const auto& [k, v] : fields) call.Form(k, v);
    return call.Send();
  }
  // In SQL, joining with NULL gives NULL, which would make two different rows look equal; `ifnull`
  // turns the columns this member lacks, such as email, into empty text.
  std::string Row() {
    return Scalar(
               "SELECT name||'|'||ifnull(email,'')||'|'||ifnull(idcard,'')||'|'||ifnull(Sex,'')||'|'||"
               "ifnull(youbian,'')||'|'||ifnull(zcdata,'') FROM [user] WHERE id = ?",
               {id_})
        .Text();
  }
  std::string id_;
};

TEST_F(PersonalData, StoresTheTrimmedValuesWithTheTimeOfTheChange) {
  const PageResult r = Save(kValid, id_);
  EXPECT_EQ(r.body, "修改成功！！<body onload=\"setTimeout('window.close()',2000)\">");
  EXPECT_EQ(Scalar("SELECT name||'|'||dizhi||'|'||Sex FROM [user] WHERE id = ?", {id_}).Text(),
            "王五|澄岭市人民路1号|0");
  // Date texts of this form sort in time order, so a plain comparison works. The seeded 2020 value
  // would count 0; the minute of slack allows for a slow run.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM [user] WHERE zcdata >= datetime('now','localtime','-1 minute')"), 1);
}

// `changes` holds just the fields that differ from `kValid`, and `message` is the number from
// which `ErrdickMessage` yields the expected text.
struct RefusalCase {
  const char* name;
  Fields changes;
  int64_t message;
  friend void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }
};

class PersonalDataRefusal : public PersonalData, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(PersonalDataRefusal, ShowsTheFirstFailingTestsMessageAndStoresNothing) {
  const std::string before = Row();
  Fields fields = kValid;
  // Indexing replaces a field already present, so the form never carries the same name twice.
  for (const auto& [k, v] : GetParam().changes) fields[k] = v;
  const PageResult r = Save(fields, id_);
  EXPECT_TRUE(Has(r.body, std::string(ErrdickMessage(GetParam().message)))) << r.body;
  EXPECT_EQ(Row(), before);
}

// Two cases break two rules at once to pin the order: an empty name wins over a bad postcode, and
// a seven-digit postcode wins over a bad id card. A blank inside a name survives trimming and
// counts as an illegal character. The id card ending in X is 18 characters long, yet this page
// refuses it, as it does fourteen digits.
INSTANTIATE_TEST_SUITE_P(
    Checks, PersonalDataRefusal,
    ::testing::Values(
        RefusalCase{"EmptyAddress", {{"dizhi", "  "}}, errdick_message::kIncomplete},
        RefusalCase{"EmptyNameAndBadPostcode", {{"name", ""}, {"youbian", "1"}}, errdick_message::kIncomplete},
        RefusalCase{"BlankInsideName", {{"name", "a b"}}, errdick_message::kIllegalCharacter},
        RefusalCase{"FiveDigitPostcode", {{"youbian", "12345"}}, errdick_message::kBadPostcode},
        RefusalCase{"PostcodeBeforeIdCard", {{"youbian", "1234567"}, {"idcard", "1"}}, errdick_message::kBadPostcode},
        RefusalCase{"IdCardWithX", {{"idcard", "11010119900101123X"}}, errdick_message::kBadIdCard},
        RefusalCase{"FourteenDigits", {{"idcard", "12345678901234"}}, errdick_message::kBadIdCard}));

TEST_F(PersonalData, BadIdsAnswerTheParameterLineAlone) {
  for (const char* id : {"", " ", "abc", "1 or 1=1"}) {
    // Comparing the whole body shows that no form and no closing script follows the message.
    EXPECT_EQ(Save(kValid, id).body, "<li>参数错误！") << id;
    EXPECT_EQ(Admin().Get("/admin/user_editzj.asp").Query("id", id).Send().body, "<li>参数错误！") << id;
  }
  // An id that is a number but belongs to nobody gets the same bare line from the save and from
  // the form.
  EXPECT_EQ(Save(kValid, "999").body, "<li>参数错误！");
  EXPECT_EQ(Admin().Get("/admin/user_editzj.asp").Query("id", "999").Send().body, "<li>参数错误！");
  // Searches the whole table, so a save that landed on some other member would be noticed too.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM [user] WHERE name = '王五'"), 0);
}

TEST_F(PersonalData, FormIsPrefilledEscapedWithTheStoredSex) {
  const PageResult r = Admin().Get("/admin/user_editzj.asp").Query("id", id_).Send();
  // The stored name is `A"<x>`; unescaped, its quote would end the attribute early.
  EXPECT_TRUE(Has(r.body, "value=\"A&quot;&lt;x&gt;\""));
  EXPECT_TRUE(Has(r.body, "<option value=\"1\" selected>男</option><option value=\"0\">女</option>"));
  EXPECT_TRUE(Has(r.body, "action=\"user_editzjchk.asp?id=" + id_ + "\""));
}

}  // namespace
}  // namespace tarvenix
