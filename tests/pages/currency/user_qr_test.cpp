// The payment confirmation page: its form prefilled from the posted order
// only, and the member's history with its states, escaped.
#include <gtest/gtest.h>

#include <string>

#include "support/site_fixture.h"

namespace tarvenix {
namespace {

bool Has(const std::string& body, std::string_view text) { return body.find(text) != std::string::npos; }

class ConfirmationPage : public testing::SiteTest {
 protected:
  void SetUp() override {
    SiteTest::SetUp();
    id_ = InsertMember("zhang", "secret1");
  }
  // A post by the logged-in member without any fields. Tests add the fields they need before Send.
  testing::PageCall Open() { return Post("/user_qr.asp").MemberLogin("zhang", std::to_string(id_)); }
  // Stores an order with a fixed time, so its displayed form can be compared literally. An admincl
  // of 0 is shown as waiting and 1 as dealt with.
  void AddRow(std::string_view member, int zffs, std::string_view ddhm, std::string_view cash, int admincl) {
    Db().Execute("INSERT INTO dingdan (username, zffs, ddhm, cash, data, admincl) VALUES (?, ?, ?, ?, ?, ?)",
                 {member, zffs, ddhm, cash, "2024-03-05 09:07:02", admincl});
  }
  int64_t id_ = 0;
};

// Both values contain a quote, which would end the value attribute early if printed raw. No rows
// have been added, so the history must show its line for an empty list.
TEST_F(ConfirmationPage, PrefilledFromThePostedOrderEscaped) {
  const testing::PageResult r = Open().Form("aliorder", "A\"1<b>&").Form("alimoney", "12\"5").Form("Submit", "提交支付订单").Send();
  ASSERT_EQ(r.status, 200);
  EXPECT_TRUE(Has(r.body, R"(name="ddhm" size="23" maxlength="50" value="A&quot;1&lt;b&gt;&amp;">)"));
  EXPECT_TRUE(Has(r.body, R"(name="cash" size="11" maxlength="10" value="12&quot;5">)"));
  EXPECT_TRUE(Has(r.body, "<title>支付确认</title>"));
  EXPECT_TRUE(Has(r.body, R"(<form method="POST" action="user_qrchk.asp">)"));
  EXPECT_TRUE(Has(r.body, R"(<select size="1" name="zffs"><option value="1">在线支付</option></select>)"));
  EXPECT_TRUE(Has(r.body, "<tr><td><li>暂无记录</td></tr>"));
  EXPECT_TRUE(Has(r.body, "ⅹ代表正在等待管理员处理"));
  EXPECT_EQ(ErrorLog(), "");
}

// The same field names sent in the query string must leave both inputs empty, so a link cannot
// fill in somebody's order.
TEST_F(ConfirmationPage, ValuesInTheAddressDoNotPrefill) {
  const testing::PageResult r =
      Get("/user_qr.asp").MemberLogin("zhang", std::to_string(id_)).Query("aliorder", "Q1").Query("alimoney", "7").Send();
  EXPECT_TRUE(Has(r.body, R"(name="ddhm" size="23" maxlength="50" value="">)"));
  EXPECT_TRUE(Has(r.body, R"(name="cash" size="11" maxlength="10" value="">)"));
}

TEST_F(ConfirmationPage, HistoryShowsTheMembersRowsWithTheirStates) {
  AddRow("zhang", 1, "<script>x</script>", "12.50", 0);
  // The value 3 for zffs has no name on this page, so the expected cell below is empty while the
  // rest of the row is shown as usual.
  AddRow("zhang", 3, "HK-2", "8", 1);
  // Belongs to another member. Its order number must not appear in zhang's history.
  AddRow("li", 1, "OTHER-9", "1", 0);
  const testing::PageResult r = Open().Send();
  const std::string& b = r.body;
  EXPECT_FALSE(Has(b, "<script>x</script>"));
  EXPECT_FALSE(Has(b, "OTHER-9"));
  EXPECT_FALSE(Has(b, "暂无记录"));
  // The cells are compared as one block, line breaks included, so that each state is tied to its
  // own row. The stored 2024-03-05 09:07:02 appears as 2024-3-5 9:07:02: month, day and hour lose
  // their leading zero, minutes and seconds keep it.
  const std::string first = "<td align=\"center\">在线支付</td>\r\n"
                            "            <td align=\"center\">&lt;script&gt;x&lt;/script&gt;</td>\r\n"
                            "            <td align=\"center\">12.50 元</td>\r\n"
                            "            <td align=\"center\">2024-3-5 9:07:02</td>\r\n"
                            "            <td align=\"center\"><font color=\"#DB0000\">ⅹ</font></td>";
  EXPECT_TRUE(Has(b, first)) << b;
  const std::string second = "<td align=\"center\"></td>\r\n"
                             "            <td align=\"center\">HK-2</td>\r\n"
                             "            <td align=\"center\">8 元</td>\r\n"
                             "            <td align=\"center\">2024-3-5 9:07:02</td>\r\n"
                             "            <td align=\"center\"><font color=\"#0000FF\">√</font></td>";
  EXPECT_TRUE(Has(b, second));
  // The rows appear in the order they were added. Both were found above, so the two positions are
  // real ones.
  EXPECT_LT(b.find(first), b.find(second));
}

// A posted order does not replace the login: the visitor is redirected before the form is offered.
TEST_F(ConfirmationPage, VisitorWithoutLoginIsSentToLogin) {
  EXPECT_EQ(Post("/user_qr.asp").Form("aliorder", "1").Send().location, "login.asp");
}

}  // namespace
}  // namespace tarvenix
