// The posting handler: field tests, the props a post spends, the stored
// notice, the repeat lock and the member check.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <ostream>
#include <thread>
#include <vector>

#include "includes/errdick.h"
#include "pages/posting/recent_posts.h"
#include "runtime/page.h"
#include "runtime/registry.h"
#include "support/site_fixture.h"

namespace tarvenix {
namespace {

// Puts the time of the visitor's last stored notice `seconds` into the past.
class SetsLastPost : public Page {
 public:
  using Page::Page;
  // The negative count moves the time back: seconds=8 stores a moment eight seconds before now
  // under the session key that the repeat lock reads.
  void AspClassInit() override {
    Session.Set("addxinxi", DateAdd("s", -CLng(Request.QueryString("seconds")), Now()));
  }
};
// The registered name is the path without its slash and extension, so the tests ask for
// /test_sets_last_post.asp.
TARVENIX_PAGE("test_sets_last_post", SetsLastPost);

// Where a post was stored, approved at once or waiting for approval.
constexpr std::string_view kSuccessLine = "<p align=\"center\">恭喜你，信息发布成功！";
// Approved at once (the approval prop): the line alone.
constexpr std::string_view kApprovedLine = "<p align=\"center\">恭喜你，信息发布成功！...</p>\r\n";
// Waiting: the notice page refuses it until it is approved, so the line says
// it waits and leads to the member's own list, where the owner sees it.
constexpr std::string_view kWaitingLine =
    "<p align=\"center\">恭喜你，信息发布成功！请等待管理员审核。<a href=\"user_xxgl.asp\">到信息管理中查看</a></p>\r\n";
// Only the start of the message is matched, and it differs from the field errors, which stand
// inside the STYLE1 span.
constexpr std::string_view kRepeatMessage = "<li>系统保护：你提交数据太快，系统中止运行，请等待10秒钟！";
// The member menu column, before the content cell.
constexpr std::string_view kMemberMenu = "个人资料管理：";
// The footer, written only when the notice was stored.
constexpr std::string_view kFooter = "法律声明：本站只提供二手信息交流平台";
// Expected only when the post chose c and the member could pay for it.
constexpr std::string_view kUploadForm = "action=\"upfile.asp\" enctype=\"multipart/form-data\"";

// A post as the form sends it; a field set to nullopt is left out.
using Fields = std::map<std::string, std::optional<std::string>>;

// Passes every field test and names none of a, b, c and d, so posting it as it is spends nothing.
// The codes yzm and yzm1 must stay equal, or tests that expect a stored notice get refusal 33
// instead.
Fields ValidPost() {
  return {{"class1", "1"},        {"class2", "2"},          {"biaoti", "出售 旧笔记本"},
          {"leixing", "1"},       {"jiage", "1500"},        {"sheng", "19"},
          {"shi", "245"},         {"dizhi", "澄岭路1号"},   {"qq", "123456"},
          {"memo", "九成新，送包。"}, {"name", "张三"},      {"email", "zhang@example.com"},
          {"dianhua", "13800000000"}, {"days", "7"},        {"yzm", "4321"},
          {"yzm1", "4321"},       {"I1", "提交发布"}};
}

// The base is taken by value, so the caller's map stays unchanged. A change replaces a field or
// adds a new one. A nullopt stays in the map as a marker, and Posting then leaves that field out
// of the request, which differs from sending it empty.
Fields With(Fields fields, const Fields& changes) {
  for (const auto& [key, value] : changes) fields[key] = value;
  return fields;
}

// Shared base of the plain and the parameterised posting tests. Each test starts with member zhang
// holding a known stock of props and with no notice stored.
class PostingHandler : public testing::SiteTest {
 protected:
  void SetUp() override {
    SiteTest::SetUp();
    // In the order a, b, c, d this gives the stock 1,5,1,1, the literal many tests compare with to
    // show that nothing was spent. A change here must be carried into those strings.
    member_id_ = std::to_string(InsertMember("zhang", "secret1", {{"a", 1}, {"b", 5}, {"c", 1}, {"d", 1}}));
  }

  // With a browser, the login and the session come from its cookies, so posts through the same one
  // share a session. Without a browser, the call gets its own login and brings no earlier session,
  // which lets a test tell the session's lock from the member's.
  testing::PageCall Posting(const Fields& fields, testing::Browser* browser = nullptr) {
    testing::PageCall call = browser ? browser->Post("/addxinxichk.asp") : Post("/addxinxichk.asp");
    if (!browser) call.MemberLogin("zhang", member_id_);
    for (const auto& [key, value] : fields)
      if (value) call.Form(key, *value);
    return call;
  }

  // The login goes into the cookie named dick; the browser then keeps whatever session cookie the
  // site sets, so a later post sees what an earlier one left in the session.
  testing::Browser MemberBrowser() {
    testing::Browser browser = NewBrowser();
    browser.SetCookieKeys("dick", MemberLoginKeys("zhang", member_id_));
    return browser;
  }

  // "a,b,c,d" of the member's stocks.
  std::string Stocks() {
    // Joined in SQL into one text, such as 1,5,1,1, so that a single comparison covers all four
    // stocks and a failure prints them together.
    return Scalar("SELECT a || ',' || b || ',' || c || ',' || d FROM [user] WHERE username = 'zhang'").Text();
  }
  void SetStocks(int64_t a, int64_t b, int64_t c, int64_t d) {
    Db().Execute("UPDATE [user] SET a = ?, b = ?, c = ?, d = ? WHERE username = 'zhang'", {a, b, c, d});
  }
  int64_t Notices() { return Count("SELECT COUNT(*) FROM xinxi"); }

  std::string member_id_;
};

// ---- Field tests ----

struct FieldCase {
  const char* name;
  // Laid over a valid post, so the case differs from an accepted one only in the fields named
  // here.
  Fields changes;
  // A number for ErrdickMessage. The test looks the text up instead of repeating it, so a reworded
  // message needs no change here.
  int64_t message;
  // GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
  // bytes of the struct.
  friend void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.name; }
};

class PostingFieldTest : public PostingHandler, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(PostingFieldTest, RefusesWithItsMessageStoringAndSpendingNothing) {
  const FieldCase& c = GetParam();
  // Every prop is chosen, so a refusal that spent anything would show.
  Fields fields = With(With(ValidPost(), {{"a", "ff0000"}, {"b", "2"}, {"c", "1"}, {"d", "1"}}), c.changes);
  testing::PageResult r = Posting(fields).Send();

  EXPECT_EQ(r.status, 200);
  // The four blanks on each side belong to the page's frame. For code 33 nothing stands between
  // them, so the expected slot is a span holding eight blanks.
  const std::string slot = "<span class=\"STYLE1\">    " + std::string(ErrdickMessage(c.message)) + "    </span>";
  const auto menu = r.body.find(kMemberMenu);
  // Stops the test here if the menu is absent, because its position is the start of the next
  // search.
  ASSERT_NE(menu, std::string::npos);
  // Searching from the menu onwards proves the order too: the message has to follow the member
  // menu, in the content cell.
  EXPECT_NE(r.body.find(slot, menu), std::string::npos) << r.body;
  EXPECT_EQ(r.body.find(kSuccessLine), std::string::npos);
  EXPECT_EQ(r.body.find(kFooter), std::string::npos);
  EXPECT_EQ(Notices(), 0);
  EXPECT_EQ(Stocks(), "1,5,1,1");
  EXPECT_EQ(ErrorLog(), "");
}

// Each case breaks one rule, and the number is the message expected for it. The limits pair up
// with the accepted edges tested further down: 11 characters of province fail where 10 pass, and a
// title of 41 fails where 40 passes. A missing field gets the same message as its placeholder 0.
// The names become part of the test names, so they must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, PostingFieldTest,
    ::testing::Values(
        FieldCase{"top_category_placeholder", {{"class1", "0"}}, 10},
        FieldCase{"top_category_missing", {{"class1", std::nullopt}}, 10},
        FieldCase{"subcategory_placeholder", {{"class2", "0"}}, 11},
        FieldCase{"subcategory_missing_for_a_category_without_any", {{"class2", std::nullopt}}, 11},
        FieldCase{"title_empty", {{"biaoti", ""}}, 12},
        FieldCase{"title_only_blanks", {{"biaoti", "   "}}, 12},
        FieldCase{"title_ampersand_tested_before_length", {{"biaoti", "旧电脑&显示器一起卖掉价格可以商量欢迎来电咨询"}}, 13},
        FieldCase{"title_semicolon", {{"biaoti", "电脑;"}}, 13},
        FieldCase{"title_apostrophe", {{"biaoti", "it's"}}, 13},
        FieldCase{"title_dollar", {{"biaoti", "$100"}}, 13},
        FieldCase{"title_of_41_characters",
                  {{"biaoti", "一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一"}}, 21},
        FieldCase{"price_as_words", {{"jiage", "面议"}}, 14},
        FieldCase{"price_empty", {{"jiage", ""}}, 14},
        FieldCase{"province_placeholder", {{"sheng", "0"}, {"shi", "0"}}, 15},
        FieldCase{"province_of_11_characters", {{"sheng", "12345678901"}}, 15},
        FieldCase{"city_placeholder", {{"shi", "0"}}, 15},
        FieldCase{"city_missing", {{"shi", std::nullopt}}, 15},
        FieldCase{"city_of_11_characters", {{"shi", "12345678901"}}, 15},
        FieldCase{"description_empty", {{"memo", " "}}, 16},
        FieldCase{"contact_empty", {{"name", ""}}, 17},
        FieldCase{"email_empty", {{"email", ""}}, 18},
        FieldCase{"email_without_domain_dot", {{"email", "zhang@example"}}, 19},
        FieldCase{"email_with_plus", {{"email", "zhang+x@example.com"}}, 19},
        FieldCase{"telephone_empty", {{"dianhua", " "}}, 20},
        // No message has number 33: the frame with an empty message slot.
        FieldCase{"display_code_typed_wrong", {{"yzm", "4322"}}, 33},
        FieldCase{"display_code_missing", {{"yzm", std::nullopt}}, 33}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Stored notices ----

TEST_F(PostingHandler, PostWithEveryPropStoresTheNoticeSpendsTheStocksAndOffersTheUpload) {
  // Chooses all four props and also uses values at the loose end of the rules: a negative price
  // with blanks around it, which is stored as -5, and a validity of 999 days.
  Fields fields = With(ValidPost(), {{"jiage", " -5 "},
                                     {"a", "ff0000"},
                                     {"b", "3"},
                                     {"c", "1"},
                                     {"d", "1"},
                                     {"days", "999"},
                                     {"leixing", "6"}});
  testing::PageResult r = Posting(fields).RemoteAddress("203.0.113.9").Header("X-Forwarded-For", "6.6.6.6").Send();

  EXPECT_EQ(r.status, 200);
  // An assertion that stops the test, since the lines below read the columns of the one stored
  // row.
  ASSERT_EQ(Notices(), 1);
  // From 1,5,1,1 the post takes one colour, three pin days, one picture and one approval, which
  // leaves 0,2,0,0.
  EXPECT_EQ(Stocks(), "0,2,0,0");
  Recordset row;
  row.Open("SELECT * FROM xinxi", Db());
  const int64_t id = row("id").Integer();
  // The values a, b and c are kept in columns of the same name, while the choice d shows as yz =
  // 1. Everything is compared as text, so numbers appear here in their printed form.
  const std::map<std::string, std::string> expected = {
      {"username", "zhang"},      {"class1", "1"},     {"class2", "2"},      {"biaoti", "出售 旧笔记本"},
      {"leixing", "6"},           {"jiage", "-5"},     {"sheng", "19"},      {"shi", "245"},
      {"dizhi", "澄岭路1号"},     {"qq", "123456"},    {"memo", "九成新，送包。"}, {"name", "张三"},
      {"email", "zhang@example.com"}, {"dianhua", "13800000000"}, {"a", "ff0000"}, {"b", "3"},
      {"c", "1"},                 {"yz", "1"},         {"ip", "203.0.113.9"}, {"llcs", "0"},
      {"hfcs", "0"},              {"tupian", "0"},     {"zt", "0"},          {"tj", ""}};
  for (const auto& [column, value] : expected) EXPECT_EQ(row(column).Text(), value) << column;
  // Posted now, valid for 999 calendar days at the same time of day.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM xinxi WHERE abs(julianday(fbsj) - julianday('now','localtime')) < 60.0/86400"),
            1);
  // The difference is in days. A whole 999.0 shows that the expiry is counted from the posting
  // time itself and not from midnight.
  EXPECT_EQ(Scalar("SELECT julianday(dqsj) - julianday(fbsj) FROM xinxi").Real(), 999.0);

  const auto upload = r.body.find(kUploadForm);
  ASSERT_NE(upload, std::string::npos);
  // The hidden id has to be that of the row just stored, because it tells the upload which notice
  // the picture belongs to.
  EXPECT_NE(r.body.find("<input type=\"hidden\" name=\"id\" value=\"" + std::to_string(id) + "\">", upload),
            std::string::npos);
  EXPECT_NE(r.body.find("name=\"file1\"", upload), std::string::npos);
  const auto success = r.body.find(kApprovedLine);
  ASSERT_NE(success, std::string::npos);
  // Each search starts where the previous piece was found, so together they fix the order of the
  // page: upload form, success line, footer.
  EXPECT_LT(upload, success);
  EXPECT_EQ(r.body.find("等待管理员审核"), std::string::npos);
  EXPECT_NE(r.body.find(kFooter, success), std::string::npos);
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(PostingHandler, PostWithoutPropsSpendsNothingAndStoresAPlainWaitingNotice) {
  // Three ways of choosing no prop: fields left out, fields sent as 0, and values that do not
  // count as a choice. In the last group 0.5 pin days round down to 0, and neither 2 for c nor yes
  // for d selects anything.
  for (const Fields& props : {Fields{}, Fields{{"a", "0"}, {"b", "0"}, {"c", "0"}, {"d", "0"}},
                              // A colour that is not six characters, a fraction of a day.
                              Fields{{"a", "ff00"}, {"b", "0.5"}, {"c", "2"}, {"d", "yes"}}}) {
    // Keeps one row in the table, so the query at the end of the loop reads the notice of this
    // round.
    Db().Execute("DELETE FROM xinxi");
    ForgetRecentPosts();  // each post of the loop is a first one
    testing::PageResult r = Posting(With(ValidPost(), props)).Send();
    EXPECT_NE(r.body.find(kWaitingLine), std::string::npos) << r.body;
    EXPECT_EQ(r.body.find(kApprovedLine), std::string::npos);
    EXPECT_EQ(r.body.find(kUploadForm), std::string::npos);
    EXPECT_EQ(Stocks(), "1,5,1,1");
    // The last of the four is yz: without the approval prop the notice is stored as not yet
    // approved, in line with the waiting message on the page.
    EXPECT_EQ(Scalar("SELECT a || ',' || b || ',' || c || ',' || yz FROM xinxi").Text(), "0,0,0,0");
  }
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(PostingHandler, ValuesAtTheEdgesOfTheTestsAreStored) {
  struct Accepted {
    const char* field;
    const char* value;
    // Null means that the value comes back as it was sent. Only the prices name a text of their
    // own, because they go through a number: 1e3 is stored as 1000.
    const char* stored;  // the column's text afterwards
  };
  for (const Accepted& c : {Accepted{"biaoti", "一二三四五六七八九十一二三四五六七八九十", nullptr},
                            Accepted{"biaoti", "a \"quoted\" title", nullptr},
                            Accepted{"jiage", "0", "0"},
                            Accepted{"jiage", "3.5", "3.5"},
                            Accepted{"jiage", "1e3", "1000"},
                            Accepted{"sheng", "1234567890", nullptr},
                            Accepted{"dizhi", "", nullptr},
                            Accepted{"qq", "", nullptr}}) {
    Db().Execute("DELETE FROM xinxi");
    ForgetRecentPosts();  // each post of the loop is a first one
    testing::PageResult r = Posting(With(ValidPost(), {{c.field, c.value}})).Send();
    EXPECT_NE(r.body.find(kSuccessLine), std::string::npos) << c.field << "=" << c.value;
    // The column name is joined into the statement because SQL cannot bind a name as a parameter;
    // it comes from the fixed list above.
    EXPECT_EQ(Scalar("SELECT " + std::string(c.field) + " FROM xinxi").Text(), c.stored ? c.stored : c.value);
  }
  EXPECT_EQ(ErrorLog(), "");
}

// Ties three places together: the maxlength of the input box, the hint beside it and the handler's
// own test must all say 40. Raising the limit in one of them alone makes this test fail.
TEST_F(PostingHandler, TheTitleLimitIsTheOneTheMessageAndTheFormName) {
  const std::string form = Get("/addxinxi.asp").MemberLogin("zhang", member_id_).Send().body;
  EXPECT_NE(form.find("name=\"biaoti\" size=\"40\" maxlength=\"40\" value=\"\">（<font color=\"#C95100\">40字以内</font>）"),
            std::string::npos)
      << form;
  const std::string ten = "一二三四五六七八九十";
  // The lengths are 20, 21, 30, 40, 41 and, once trimmed, 40. The fourth title counts as 40
  // characters although it takes 100 bytes in UTF-8 (30 times 3, plus 10), so a limit measured in
  // bytes would refuse it.
  const struct {
    std::string title;
    bool stored;
  } cases[] = {
      {ten + ten, true},
      {ten + ten + "一", true},
      {ten + ten + ten, true},  // as long as the box took before
      {ten + ten + ten + "abcdefghij", true},
      {ten + ten + ten + ten + "一", false},
      {"  " + ten + ten + ten + ten + "  ", true},  // blanks around are not counted
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    Db().Execute("DELETE FROM xinxi");
    ForgetRecentPosts();
    const testing::PageResult r = Posting(With(ValidPost(), {{"biaoti", c.title}})).Send();
    // Together with the next check this demands exactly one outcome: either the success line or
    // the length message, never both and never neither.
    EXPECT_EQ(r.body.find(kSuccessLine) != std::string::npos, c.stored);
    EXPECT_EQ(r.body.find("<li>标题过长，不能多于40个字符！") != std::string::npos, !c.stored);
    // The expected title is trimmed in SQL, so the row is found only if the handler stored it
    // without the outer blanks.
    EXPECT_EQ(Scalar("SELECT count(*) FROM xinxi WHERE biaoti = trim(?)", {c.title}).Integer(), c.stored ? 1 : 0);
    EXPECT_EQ(Notices(), c.stored ? 1 : 0);
  }
  EXPECT_EQ(Stocks(), "1,5,1,1");
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(PostingHandler, TrustedProxysForwardedAddressIsStored) {
  // With the connecting address on this list, the forwarded address counts as the visitor's. The
  // same header from an unlisted address is ignored, as the test with every prop shows.
  SetInstallation("TrustedProxies", "10.0.0.1");
  Posting(ValidPost()).RemoteAddress("10.0.0.1").Header("X-Forwarded-For", "198.51.100.7").Send();
  EXPECT_EQ(Scalar("SELECT ip FROM xinxi").Text(), "198.51.100.7");
}

// ---- Props the stock cannot pay for ----

struct PropCase {
  const char* name;
  Fields props;
  // In the order a, b, c, d; these replace the stocks given at set-up.
  int64_t stocks[4];
  int64_t message;
  friend void PrintTo(const PropCase& c, std::ostream* os) { *os << c.name; }
};

class PostingPropRefusal : public PostingHandler, public ::testing::WithParamInterface<PropCase> {};

// A refusal over one prop must leave the props tested before it untouched as well, so paying is
// all or nothing. With stocks 1,2,1,1, a colour and three pin days, the colour alone could be
// paid, yet the stock must still read 1,2,1,1.
TEST_P(PostingPropRefusal, RefusesAndLeavesEveryStockAsItWas) {
  const PropCase& c = GetParam();
  SetStocks(c.stocks[0], c.stocks[1], c.stocks[2], c.stocks[3]);
  const std::string before = Stocks();
  testing::PageResult r = Posting(With(ValidPost(), c.props)).Send();
  EXPECT_NE(r.body.find(std::string(ErrdickMessage(c.message))), std::string::npos);
  EXPECT_EQ(r.body.find(kSuccessLine), std::string::npos);
  EXPECT_EQ(Stocks(), before);
  EXPECT_EQ(Notices(), 0);
  EXPECT_EQ(ErrorLog(), "");
}

// The messages 25 to 28 follow the order colour, pin days, picture, approval, and the first prop
// that falls short decides which one is shown. Negative pin days must be refused, because
// subtracting them would add to the stock: 5 - (-2) = 7.
INSTANTIATE_TEST_SUITE_P(
    Cases, PostingPropRefusal,
    ::testing::Values(
        PropCase{"no_colour_prop", {{"a", "ff0000"}}, {0, 5, 1, 1}, 25},
        // The colour comes first and would be paid for; it is not spent either.
        PropCase{"three_pin_days_with_two_left", {{"a", "ff0000"}, {"b", "3"}}, {1, 2, 1, 1}, 26},
        PropCase{"negative_pin_days", {{"b", "-2"}}, {1, 5, 1, 1}, 26},
        PropCase{"negative_fraction_of_a_pin_day", {{"b", "-0.5"}}, {1, 5, 1, 1}, 26},
        PropCase{"no_picture_prop", {{"a", "ff0000"}, {"b", "1"}, {"c", "1"}}, {1, 5, 0, 1}, 27},
        PropCase{"no_approval_prop", {{"a", "ff0000"}, {"b", "1"}, {"c", "1"}, {"d", "1"}}, {1, 5, 1, 0}, 28},
        PropCase{"colour_tested_before_pin_days", {{"a", "ff0000"}, {"b", "9"}}, {0, 0, 0, 0}, 25}),
    [](const auto& info) { return std::string(info.param.name); });

// Checking the stock and taking from it have to act as one step. If two posts could both read a
// stock of 1 before either lowered it, two notices would be stored for one prop.
TEST_F(PostingHandler, PostsAtTheSameMomentNeverSpendTheSameProp) {
  // One colour prop, eight posts over real HTTP that all want it.
  testing::LiveServer server(host(), 4);
  // Sized before the threads start and not resized afterwards, so each thread can write its own
  // element without a lock and the references stay valid.
  std::vector<testing::PageResult> answers(8);
  std::vector<std::thread> posts;
  for (auto& answer : answers)
    posts.emplace_back([&] { answer = Posting(With(ValidPost(), {{"a", "ff0000"}})).SendOverHttp(server); });
  // All the threads must have finished before the answers are read and the local variables they
  // refer to go out of scope.
  for (auto& post : posts) post.join();

  int stored = 0;
  // The comparison adds 0 or 1. Only successes are counted, so it does not matter by which message
  // the other seven posts were turned away.
  for (const auto& answer : answers) stored += answer.body.find(kSuccessLine) != std::string::npos;
  EXPECT_EQ(stored, 1);
  EXPECT_EQ(Notices(), 1);
  EXPECT_EQ(Stocks(), "0,5,1,1");
  EXPECT_EQ(ErrorLog(), "");
}

// The rounded number is both stored and paid for: 2.7 becomes 2, and the stock of pin days goes
// from 5 to 3.
TEST_F(PostingHandler, FractionOfPinDaysIsRoundedDown) {
  Posting(With(ValidPost(), {{"b", "2.7"}})).Send();
  EXPECT_EQ(Scalar("SELECT b FROM xinxi").Integer(), 2);
  EXPECT_EQ(Stocks(), "1,3,1,1");
}

// ---- Values the notice cannot take ----

TEST_F(PostingHandler, ValueTheNoticeCannotTakeFailsSilentlyAndSpendsNothing) {
  // These values pass the field tests but cannot be turned into what the notice needs.
  // ForgetRecentPosts is not called between them, so a failed post must not start the repeat lock.
  for (const Fields& bad : {Fields{{"days", "abc"}}, Fields{{"days", std::nullopt}}, Fields{{"b", "two"}},
                            Fields{{"leixing", "abc"}},
                            // Longer than its column holds (the form's own limit is 30).
                            Fields{{"dizhi", std::string(31, 'x')}}}) {
    // Adds the colour and the picture to each bad value, so that a prop paid for before the
    // failure would show in the stocks.
    testing::PageResult r = Posting(With(ValidPost(), With(bad, {{"a", "ff0000"}, {"c", "1"}}))).Send();
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body.find(kSuccessLine), std::string::npos);
    EXPECT_EQ(r.body.find("STYLE1\">    <li>"), std::string::npos) << "no message for the visitor";
  }
  EXPECT_EQ(Notices(), 0);
  EXPECT_EQ(Stocks(), "1,5,1,1");
  const std::vector<std::string> log = ErrorLogEntries();
  // One entry for each of the five posts, so none of them may fail without a trace or be logged
  // twice.
  ASSERT_EQ(log.size(), 5u);
  // With position 0, rfind matches only at the start of the line, which makes this a prefix test.
  // The rest of the line depends on the error and is left open.
  for (const std::string& line : log) EXPECT_EQ(line.rfind("\\addxinxichk: AspClassInit   ", 0), 0u) << line;
}

// ---- The repeat lock ----

TEST_F(PostingHandler, SecondPostWithinTenSecondsOfAStoredOneIsRefused) {
  // One browser for both posts, so the second carries the session in which the first was stored.
  testing::Browser browser = MemberBrowser();
  EXPECT_NE(Posting(ValidPost(), &browser).Send().body.find(kSuccessLine), std::string::npos);
  // Asks for the colour this time: the unchanged stock then shows that the lock stops the post
  // before anything is paid.
  testing::PageResult again = Posting(With(ValidPost(), {{"a", "ff0000"}}), &browser).Send();
  EXPECT_NE(again.body.find(kRepeatMessage), std::string::npos);
  EXPECT_EQ(again.body.find(kSuccessLine), std::string::npos);
  // The repeat refusal does not use the frame with the message slot that the field errors appear
  // in.
  EXPECT_EQ(again.body.find("STYLE1"), std::string::npos);
  EXPECT_EQ(Notices(), 1);
  EXPECT_EQ(Stocks(), "1,5,1,1");

  // Dropping the session cookie does not lift it for the member...
  EXPECT_NE(Posting(ValidPost()).Send().body.find(kRepeatMessage), std::string::npos);
  EXPECT_EQ(Notices(), 1);
  // ...and another member is not held up.
  const std::string li = std::to_string(InsertMember("LI", "secret2", {{"a", 1}}));
  testing::PageCall other = Post("/addxinxichk.asp").MemberLogin("LI", li);
  // The value can be read without a test because ValidPost leaves no field as nullopt.
  for (const auto& [key, value] : ValidPost()) other.Form(key, *value);
  EXPECT_NE(other.Send().body.find(kSuccessLine), std::string::npos);
}

// No notice is stored before the first post, so the time put into the session is the only thing
// that can hold it up. At about 8 seconds the post is refused, and at 10 the wait is already over.
TEST_F(PostingHandler, LockEndsTenWholeSecondsAfterTheStoredPost) {
  testing::Browser browser = MemberBrowser();
  // 8, not 9: a second boundary may pass between setting and posting.
  browser.Get("/test_sets_last_post.asp").Query("seconds", "8").Send();
  EXPECT_NE(Posting(ValidPost(), &browser).Send().body.find(kRepeatMessage), std::string::npos);
  browser.Get("/test_sets_last_post.asp").Query("seconds", "10").Send();
  EXPECT_NE(Posting(ValidPost(), &browser).Send().body.find(kSuccessLine), std::string::npos);
  EXPECT_EQ(Notices(), 1);
}

TEST_F(PostingHandler, RefusedPostDoesNotStartTheLock) {
  testing::Browser browser = MemberBrowser();
  // One refusal by a field test (empty memo) and one by the stock (99 pin days with 5 left). If
  // either started the lock, the valid post that follows at once would be turned away.
  Posting(With(ValidPost(), {{"memo", ""}}), &browser).Send();
  Posting(With(ValidPost(), {{"b", "99"}}), &browser).Send();
  EXPECT_NE(Posting(ValidPost(), &browser).Send().body.find(kSuccessLine), std::string::npos);
}

// ---- The member check ----

TEST_F(PostingHandler, PostWithoutLoginIsRedirectedToLogin) {
  // Built directly and not through Posting, which would add a login when it is given no browser.
  testing::PageCall call = Post("/addxinxichk.asp");
  for (const auto& [key, value] : ValidPost()) call.Form(key, *value);
  testing::PageResult r = call.Send();
  EXPECT_EQ(r.status, 302);
  // The fields are valid, so the missing login alone causes the redirect, and the posted notice is
  // dropped.
  EXPECT_EQ(r.location, "login.asp");
  EXPECT_EQ(Notices(), 0);
}

}  // namespace
}  // namespace tarvenix
