// The currency order form and the order confirmation: the login gate, the
// account line and the bank text, and the confirmation's pay link read back
// as the payment service reads it.
#include <gtest/gtest.h>

#include <string>

#include "pages/payment/pay_service.h"
#include "platform/text/encode.h"
#include "support/site_fixture.h"

namespace tarvenix {
namespace {

using testing::kPartnerId;
using testing::kPayKey;
using testing::kPayToPrefix;
using testing::kSeller;

// Contains <br> tags on purpose: the tests expect this text in the page unescaped, as markup from
// the installation's settings.
constexpr std::string_view kBank = "开户行：工商银行澄岭支行<br>帐 号：6222 0000<br>姓 名：王五";
// Holds characters that HTML must escape, so a page that prints the member's name raw fails the
// comparison.
constexpr std::string_view kMember = "a<b&c";

bool Has(const std::string& body, std::string_view text) { return body.find(text) != std::string::npos; }

class CurrencyOrder : public testing::SiteTest {
 protected:
  // The order pages draw on two places: seller account, key, title and web address come from the
  // config table, the link's prefix, partner id and bank text from the installation settings. Both
  // are filled here, so a test needs to change only what it is about.
  void SetUp() override {
    SiteTest::SetUp();
    id_ = InsertMember(kMember, "secret1");
    Db().Execute("UPDATE config SET title = '澄岭信息网', web = 'http://www.example.com/', pay = ?, paykey = ?",
                 {kSeller, kPayKey});
    SetInstallation("PayToPrefix", std::string(kPayToPrefix));
    SetInstallation("PartnerId", std::string(kPartnerId));
    SetInstallation("BankTransferDetails", std::string(kBank));
  }
  // Adds the login of the member created in SetUp. The id is only known after that insert, which
  // is why it is kept in the fixture.
  testing::PageCall AsMember(testing::PageCall call) {
    call.MemberLogin(kMember, std::to_string(id_));
    return call;
  }
  int64_t id_ = 0;
};

// Neither page may show its content to a visitor without a login, even if an order is posted
// along. The location is checked together with the missing page text, since a redirect could still
// carry a body.
TEST_F(CurrencyOrder, OrderPagesAskForALogin) {
  for (const char* path : {"/gmhb.asp", "/gmhbchk.asp"}) {
    const testing::PageResult r = Post(path).Form("aliorder", "1").Send();
    EXPECT_EQ(r.location, "login.asp") << path;
    EXPECT_FALSE(Has(r.body, "用户管理")) << path;
  }
}

TEST_F(CurrencyOrder, FormShowsTheAccountEscapedAndTheBankText) {
  const testing::PageResult r = AsMember(Get("/gmhb.asp")).Send();
  ASSERT_EQ(r.status, 200);
  EXPECT_TRUE(Has(r.body, "你的帐号为：<font color=\"#0000FF\"><b>a&lt;b&amp;c</b></font>"));
  EXPECT_TRUE(Has(r.body, R"(<form name="alipayment" method="POST" action="gmhbchk.asp" onSubmit="return CheckForm();">)"));
  EXPECT_TRUE(Has(r.body, "<td>" + std::string(kBank) + "</td>"));
  EXPECT_TRUE(Has(r.body, "请输入商品订单号码."));
  EXPECT_TRUE(Has(r.body, "function regInput(obj, reg, inputStr)"));
  // The pattern allows digits, an optional point and at most two decimals: 12.50 fits, 12.505 does
  // not. The check must be wired to typing, pasting and dropping, as each is a separate way into
  // the field.
  EXPECT_TRUE(Has(r.body, R"js(maxlength="10" onkeypress="return regInput(this, /^\d*\.?\d{0,2}$/, )js"));
  // The raw string needs the delimiter js because the markup itself contains a closing parenthesis
  // followed by a quote, which would end a plain one.
  EXPECT_TRUE(Has(r.body, R"js(onpaste="return regInput(this, /^\d*\.?\d{0,2}$/, event.clipboardData.getData('text'))")js"));
  EXPECT_TRUE(Has(r.body, R"js(ondrop="return regInput(this, /^\d*\.?\d{0,2}$/, event.dataTransfer.getData('text'))">)js"));
  // The script must do without these. The first three are Internet Explorer's own and fail in
  // other browsers.
  for (const char* gone : {"document.selection", "createTextRange", "window.clipboardData", "event.keyCode"})
    EXPECT_FALSE(Has(r.body, gone)) << gone;
  EXPECT_FALSE(Has(r.raw_body, "k3y"));
  EXPECT_EQ(ErrorLog(), "");
}

// Posts values full of characters that break HTML or a query string, then checks both ways out of
// the page: the form that carries the order on, and the pay link. In the link, an unencoded #
// would cut off the rest, + would arrive as a space, and %41 would turn into A.
TEST_F(CurrencyOrder, ConfirmationCarriesTheOrderOnAndItsLinkHolds) {
  const testing::PageResult r = AsMember(Post("/gmhbchk.asp"))
                                    .Form("aliorder", "A'1&2\"x")
                                    .Form("aliname", "<b>张三丂</b>")
                                    .Form("alimoney", "30\"0")
                                    .Form("aliaddress", "3#楼 5+6 100%41")
                                    .Form("aliPhone", "0571")
                                    .Form("aliZipCode", "310000")
                                    .Form("alimob", "138")
                                    .Form("alibody", "行一\r\n行二")
                                    .Form("pay", "thief@example.com")
                                    .Send();
  ASSERT_EQ(r.status, 200);
  const std::string& b = r.body;
  EXPECT_TRUE(Has(b, R"(<form name="alipayment" method="post" action="user_qr.asp">)"));
  // The quote and the ampersand have to be escaped inside the attribute, otherwise the value would
  // end at the quote and the next page would receive a shortened order number.
  EXPECT_TRUE(Has(b, R"(<input type="text" name="aliorder" value="A'1&amp;2&quot;x" size="23" maxlength="50">)"));
  EXPECT_TRUE(Has(b, R"(<input type="text" name="alimoney" value="30&quot;0" size="11" maxlength="10">)"));
  EXPECT_TRUE(Has(b, "<td bgcolor=\"#FFFFFF\">&lt;b&gt;张三丂&lt;/b&gt;</td>"));
  EXPECT_TRUE(Has(b, R"(name="Submit" value="提交支付订单")"));
  EXPECT_TRUE(Has(b, "<td>" + std::string(kBank) + "</td>"));

  const testing::ArrivedOrder arrived = testing::FollowPayButton(b);
  // Stops the test here if there is no link, since every check below reads from it.
  ASSERT_TRUE(arrived.found);
  // The seller comes from the config table. The pay field posted above names another account and
  // must have no influence, which the search for thief confirms for the whole page.
  EXPECT_EQ(arrived.before_query, std::string(kPayToPrefix) + std::string(kSeller));
  EXPECT_EQ(testing::KeysOf(arrived), testing::kLinkKeys);
  EXPECT_EQ(arrived.Value("order_no"), "A'1&2\"x");
  // The subject is put together from a fixed label and the order number, so the number has to
  // survive the encoding here too.
  EXPECT_EQ(arrived.Value("subject"), "订单号：A'1&2\"x");
  EXPECT_EQ(arrived.Value("price"), "30\"0");
  EXPECT_EQ(arrived.Value("buyer_name"), "<b>张三丂</b>");
  EXPECT_EQ(arrived.Value("buyer_address"), "3#楼 5+6 100%41");
  EXPECT_EQ(arrived.Value("buyer_msg"), "行一\r\n行二");
  EXPECT_EQ(arrived.Value("url"), "http://www.example.com/");
  EXPECT_EQ(arrived.Value("partner"), kPartnerId);
  // The signature is computed afresh from the values as they arrived. It matches only if the page
  // signed exactly what the receiver decodes.
  EXPECT_EQ(arrived.Value("ac"), testing::ExpectedSignature(arrived, kSeller, kPayKey));
  EXPECT_FALSE(Has(r.raw_body, "k3y"));
  EXPECT_FALSE(Has(b, "thief"));
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(CurrencyOrder, ConfirmationWithoutKeyHasNoPayButtonButTheRest) {
  // Empties only the key and leaves the seller in place, so the missing button depends on the key
  // alone. The form that carries the order on must remain, as bank transfer does not need the
  // link.
  Db().Execute("UPDATE config SET paykey = ''");
  const testing::PageResult r = AsMember(Post("/gmhbchk.asp")).Form("aliorder", "N1").Send();
  EXPECT_FALSE(Has(r.body, "img/pay.gif"));
  EXPECT_TRUE(Has(r.body, R"(name="aliorder" value="N1")"));
  EXPECT_TRUE(Has(r.body, "提交支付订单"));
  EXPECT_EQ(ErrorLog(), "");
}

}  // namespace
}  // namespace tarvenix
