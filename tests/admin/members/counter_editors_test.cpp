// The prop and balance popups: the forms prefilled from the row, the save
// pages' tests in their order, one whole set stored, and saves at once that
// never mix their values.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "admin/members/member_admin_fixture.h"

namespace tarvenix {
namespace {

using testing::Has;
using testing::PageResult;

// Checks the two counter popups against one member whose six counters all start out different. A
// table of save cases posts to either save page and compares the whole answer, the six counters
// and the error log, so a refused save must leave each counter as it was. Two further tests cover
// the prefilled forms and sixteen saves running at the same time. The fixture keeps the member's
// id as text, because it goes into query strings and expected links.
constexpr std::string_view kStyle = "<link href=\"../css.CSS\" rel=\"stylesheet\" type=\"text/css\">\r\n";
constexpr std::string_view kClose = "<body onload=\"setTimeout('window.close()',2000)\">";

class CounterTest : public testing::MemberAdminTest {
 protected:
  void SetUp() override {
    MemberAdminTest::SetUp();
    // Six different values make a swapped or wrongly written column show up in the comparison.
    id_ = std::to_string(
        InsertMember("alice", "secret1", {{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}, {"jf", 50}, {"hb", 60}}));
  }
  // Joins the counters in the fixed order a, b, c, d, jf, hb, so the untouched member reads
  // "1,2,3,4,50,60". Each save case writes its expected state in this order.
  std::string Counters() {
    return Scalar("SELECT a||','||b||','||c||','||d||','||jf||','||hb FROM [user] WHERE username = 'alice'").Text();
  }
  std::string id_;
};

struct SaveCase {
  const char* name;
  const char* page;
  testing::KeyValues form;
  const char* id;  // nullptr: the member's own
  const char* message;
  const char* stored;  // the six counters afterwards
  friend void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.name; }
};

class CounterSave : public CounterTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(CounterSave, StoresWholeCountsOrRefusesTheFirstBadValue) {
  const SaveCase& c = GetParam();
  // nullptr and "" differ: nullptr is replaced by the member's real id, while "" is sent as an
  // empty id.
  auto call = Admin().Post(std::string("/admin/") + c.page + ".asp").Query("id", c.id ? c.id : id_);
  for (const auto& [k, v] : c.form) call.Form(k, v);
  const PageResult r = call.Send();
  // Compares the whole body, so a second message or any extra output fails the case too.
  EXPECT_EQ(r.body, std::string(kStyle) + c.message + std::string(kClose));
  EXPECT_EQ(Counters(), c.stored);
  // A refused value is an ordinary answer and must not be logged as an error.
  EXPECT_EQ(ErrorLog(), "");
}

// Holds zeros on purpose: 0 is a valid count and must be stored, not taken for a missing value.
const testing::KeyValues kProps = {{"a", "5"}, {"b", "0"}, {"c", "0"}, {"d", "1"}};

// BadPropBeforeBadId sends a = "x" together with an empty id and expects the prop message, which
// fixes the order: values first, then the id. On the prop page a malformed id answers 参数错误1！ and
// an unknown one 参数错误！, while the balance page answers 参数错误！ for a malformed id. In each refusal
// with several fields the other values are valid, yet none of them may be stored.
INSTANTIATE_TEST_SUITE_P(
    PropsAndBalances, CounterSave,
    ::testing::Values(
        SaveCase{"Props", "user_editdjchk", kProps, nullptr, "<li>修改道具成功！", "5,0,0,1,50,60"},
        SaveCase{"PropsTrimmed",
                 "user_editdjchk",
                 {{"a", " 7 "}, {"b", "8"}, {"c", "9"}, {"d", "10"}},
                 nullptr,
                 "<li>修改道具成功！",
                 "7,8,9,10,50,60"},
        SaveCase{"NegativeProp",
                 "user_editdjchk",
                 {{"a", "5"}, {"b", "0"}, {"c", "0"}, {"d", "-1"}},
                 nullptr,
                 "<li>道具只能为数字！",
                 "1,2,3,4,50,60"},
        SaveCase{"EmptyProp",
                 "user_editdjchk",
                 {{"a", "5"}, {"b", ""}, {"c", "0"}, {"d", "1"}},
                 nullptr,
                 "<li>道具只能为数字！",
                 "1,2,3,4,50,60"},
        SaveCase{"BadPropBeforeBadId", "user_editdjchk", {{"a", "x"}}, "", "<li>道具只能为数字！", "1,2,3,4,50,60"},
        SaveCase{"InjectedId", "user_editdjchk", kProps, "1 or 1=1", "<li>参数错误1！", "1,2,3,4,50,60"},
        SaveCase{"NoSuchMember", "user_editdjchk", kProps, "999", "<li>参数错误！", "1,2,3,4,50,60"},
        SaveCase{
            "Balance", "user_edithbchk", {{"jf", "10"}, {"hb", "0"}}, nullptr, "<li>修改积分成功！", "1,2,3,4,10,0"},
        SaveCase{"FractionalPoints",
                 "user_edithbchk",
                 {{"jf", "1.5"}, {"hb", "3"}},
                 nullptr,
                 "<li>积分只能为数字！",
                 "1,2,3,4,50,60"},
        SaveCase{"NegativeCurrency",
                 "user_edithbchk",
                 {{"jf", "1"}, {"hb", "-5"}},
                 nullptr,
                 "<li>货币只能为数字！",
                 "1,2,3,4,50,60"},
        SaveCase{
            "BalanceBadId", "user_edithbchk", {{"jf", "1"}, {"hb", "5"}}, "1x", "<li>参数错误！", "1,2,3,4,50,60"}));

TEST_F(CounterTest, FormsShowTheStoredValuesAndTheTrimmedId) {
  // For id 1 this sends " 001 " and the form's action must carry "001": the blanks go, the leading
  // zeros stay, and the row is still found.
  const std::string padded = " 00" + id_ + " ";
  const PageResult props = Admin().Get("/admin/user_editdj.asp").Query("id", padded).Send();
  EXPECT_TRUE(Has(props.body, "action=\"user_editdjchk.asp?id=00" + id_ + "\""));
  EXPECT_TRUE(Has(props.body, "name=\"c\" size=\"10\" maxlength=\"10\" value=\"3\""));
  const PageResult balance = Admin().Get("/admin/user_edithb.asp").Query("id", id_).Send();
  EXPECT_TRUE(Has(balance.body, "name=\"hb\" size=\"12\" value=\"60\""));
  EXPECT_TRUE(Has(balance.body, "两项都必须为数字"));
  // Empty, non-numeric, unknown and negative ids all get the same bare message and no form.
  for (const char* id : {"", "abc", "999", "-1"}) {
    EXPECT_EQ(Admin().Get("/admin/user_editdj.asp").Query("id", id).Send().body, "<li>参数错误！") << id;
    EXPECT_EQ(Admin().Get("/admin/user_edithb.asp").Query("id", id).Send().body, "<li>参数错误！") << id;
  }
}

TEST_F(CounterTest, SavesAtOnceLeaveOneWholeSet) {
  std::vector<HttpRequest> requests;
  // Each request carries one number in all four fields, so a mixture of two saves would show as
  // unequal counters.
  for (int k = 0; k < 16; ++k) {
    const std::string v = std::to_string(k);
    // The requests are built here, on one thread, so the threads below share no browser and only
    // send.
    requests.push_back(Admin()
                           .Post("/admin/user_editdjchk.asp")
                           .Query("id", id_)
                           .Form("a", v)
                           .Form("b", v)
                           .Form("c", v)
                           .Form("d", v)
                           .Build());
  }
  std::vector<std::thread> threads;
  // Each thread refers to its request inside the vector, which must therefore stay unchanged until
  // all threads are joined.
  for (const HttpRequest& request : requests) threads.emplace_back([this, &request] { Send(request); });
  for (std::thread& t : threads) t.join();
  // Which save comes last is open, so a is read back and the others must equal it: 9 gives
  // "9,9,9,9,50,60". The starting 1,2,3,4 would fail, so at least one save must have been stored.
  const std::string a = Scalar("SELECT a FROM [user] WHERE id = ?", {id_}).Text();
  EXPECT_EQ(Counters(), a + "," + a + "," + a + "," + a + ",50,60");
}

}  // namespace
}  // namespace tarvenix
