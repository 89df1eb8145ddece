// The payment order forms: the static index_pay, and sd_pay with the VIP
// price preset; both post the same order to pay.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/site_fixture.h"

namespace tarvenix {
namespace {

// Fetches the two order pages and searches their HTML for the parts the payment step relies on.
// One parameterized test runs the same checks over both pages, with what differs between them held
// in FormCase. The guard group then covers behaviour around the pages: which of them runs the SQL
// guard, whether index_pay works without its database, and whether the button image arrives
// complete.
bool Has(const std::string& body, std::string_view text) { return body.find(text) != std::string::npos; }

struct FormCase {
  const char* name;
  const char* path;
  const char* stylesheet;
  const char* amount_input;
  const char* amount_note;
  friend void PrintTo(const FormCase& c, std::ostream* os) { *os << c.name; }
};

class PaymentOrderForm : public testing::SiteTest, public ::testing::WithParamInterface<FormCase> {
 protected:
  // 99.5 is the amount the sd_pay case expects in its input. The index_pay case runs with the same
  // setting and still expects an empty amount.
  void SetUp() override {
    SiteTest::SetUp();
    Db().Execute("UPDATE config SET vipje = 99.5");
  }
};

// Seven fields are looked up by name in the loop and the textarea alibody separately, which makes
// the eight.
TEST_P(PaymentOrderForm, PostsTheEightFieldsToThePreview) {
  const FormCase& c = GetParam();
  const testing::PageResult r = Get(c.path).Send();
  ASSERT_EQ(r.status, 200);
  const std::string& b = r.body;
  EXPECT_TRUE(Has(b, "<title>用支付宝付款</title>"));
  EXPECT_TRUE(Has(b, "<link href=\"" + std::string(c.stylesheet) + "\""));
  EXPECT_TRUE(Has(b, R"(<form name="alipayment" method="POST" action="pay.asp" onSubmit="return CheckForm();" style="margin:0">)"));
  // The closing quote is part of the search text, so a longer field name that merely starts the
  // same way does not match.
  for (const char* field : {"aliorder", "aliname", "alimoney", "aliaddress", "aliPhone", "aliZipCode", "alimob"})
    EXPECT_TRUE(Has(b, "name=\"" + std::string(field) + "\"")) << field;
  EXPECT_TRUE(Has(b, R"(<textarea name="alibody" cols="50" rows="3"></textarea>)"));
  EXPECT_TRUE(Has(b, c.amount_input));
  EXPECT_TRUE(Has(b, c.amount_note));
  // The amount mask reads the event's own data, not objects only old browsers had.
  EXPECT_TRUE(Has(b, R"js(onkeypress="return regInput(this, /^\d*\.?\d{0,2}$/, )js"));
  // The js delimiter is needed because the text itself contains a parenthesis followed by a quote,
  // which would end a plain raw string early. The mask accepts "12.50" and an empty field but not
  // "1.234".
  EXPECT_TRUE(Has(b, R"js(onpaste="return regInput(this, /^\d*\.?\d{0,2}$/, event.clipboardData.getData('text'))")js"));
  EXPECT_TRUE(Has(b, R"js(ondrop="return regInput(this, /^\d*\.?\d{0,2}$/, event.dataTransfer.getData('text'))">)js"));
  for (const char* gone : {"document.selection", "createTextRange", "window.clipboardData", "event.keyCode"})
    EXPECT_FALSE(Has(b, gone)) << gone;
  for (const char* message : {"请输入商品订单号码.", "请输入收货人的姓名.", "请输入付款金额.", "请输入收货人的地址.",
                              "请收货人的电话.", "请输入邮政编码."})
    EXPECT_TRUE(Has(b, message)) << message;
  EXPECT_TRUE(Has(b, "function regInput(obj, reg, inputStr)"));
  EXPECT_FALSE(Has(b, "email"));
  EXPECT_EQ(ErrorLog(), "");
}

// The two amount inputs are the same up to the value, which is empty on index_pay and the
// configured price on sd_pay.
INSTANTIATE_TEST_SUITE_P(
    Cases, PaymentOrderForm,
    ::testing::Values(FormCase{"index_pay", "/index_pay.asp", "1.css",
                               R"(name="alimoney" class="form" size="20" maxlength="10" value="" )",
                               R"(元（必填，格式：<span class="STYLE1">300.00</span>）)"},
                      FormCase{"sd_pay", "/sd_pay.asp", "CSS.css",
                               R"(name="alimoney" class="form" size="20" maxlength="10" value="99.5" )", "元（必填）</td>"}),
    [](const ::testing::TestParamInfo<FormCase>& info) { return std::string(info.param.name); });

using PaymentOrderFormGuard = testing::SiteTest;

// Both pages get the same query. The count of 0 after index_pay is what lets the later count of 1
// be put down to sd_pay alone.
TEST_F(PaymentOrderFormGuard, IndexPayRunsNoGuardAndSdPayDoes) {
  const testing::PageResult plain = Get("/index_pay.asp").Query("x", "1 and select").Send();
  EXPECT_TRUE(Has(plain.body, "用支付宝付款"));
  EXPECT_EQ(Count("SELECT COUNT(*) FROM SqlIn"), 0);

  const testing::PageResult guarded = Get("/sd_pay.asp").Query("x", "1 and select").Send();
  EXPECT_TRUE(Has(guarded.body, "SQL防注入系统提示你↓"));
  EXPECT_FALSE(Has(guarded.body, "用支付宝付款"));
  EXPECT_EQ(Count("SELECT COUNT(*) FROM SqlIn"), 1);
}

// The database file is removed before the request, so finding the closing html tag shows that the
// page was written to its end without it.
TEST_F(PaymentOrderFormGuard, IndexPayNeedsNoDatabase) {
  std::filesystem::remove(DatabaseFile());
  EXPECT_TRUE(Has(Get("/index_pay.asp").Send().body, "</html>"));
  EXPECT_EQ(ErrorLog(), "");
}

// A GIF starts with its six-byte signature and ends with the trailer byte 0x3B, a semicolon.
// Checking both ends catches a file that was cut short or altered at its edges.
TEST_F(PaymentOrderFormGuard, PayButtonImageIsAWholeGif) {
  const testing::PageResult r = Get("/img/pay.gif").Send();
  ASSERT_EQ(r.status, 200);
  EXPECT_EQ(r.raw_body.substr(0, 6), "GIF89a");
  EXPECT_EQ(r.raw_body.back(), ';');
}

}  // namespace
}  // namespace tarvenix
