// The payment preview: the posted order shown back escaped, and the pay
// button followed as a browser follows it, checked as the payment service
// checks it.
#include <gtest/gtest.h>

#include <ostream>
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

// Posts orders to /pay.asp and reads the answer in two ways: as the HTML shown back to the buyer,
// and as the link a browser would follow from the pay button. PayPreview stores the account data
// in config and in the installation settings, and PostOrder turns an Order into a form post. The
// link tests decode the button with FollowPayButton, compare the values with ExpectedValues and
// recompute the signature from what arrived. The remaining tests cover empty fields, an incomplete
// account and the SQL guard.
constexpr std::string_view kTitle = "澄岭信息网";
// The address carries its own query on purpose. Put into the link unescaped, its "&b=2" would
// arrive as an extra key named b and the url value would end at "a=1".
constexpr std::string_view kWeb = "http://www.example.com/?a=1&b=2";

struct Order {
  std::string aliorder, aliname, alimoney, aliaddress, aliPhone, aliZipCode, alimob, alibody;
};

// Each special character breaks a different layer if it is not escaped. The apostrophe would end
// the single-quoted href, "&" would split a value, "#" would cut the link, and "+" and "%41" would
// decode to a space and "A". A bare tab is dropped when the link is followed. The character 丂 is
// in GBK but not in GB2312.
const Order kAwkward{"A'1&2",  "<b>张三丂</b>", "12.50", "3#楼 5+6 100%41", "0571-1234\t5", "310000",
                     "13800000000", "第一行\r\n第二行 \"引号\" & 'x'"};

class PayPreview : public testing::SiteTest {
 protected:
  void SetUp() override {
    SiteTest::SetUp();
    // The values are bound as parameters because the key contains an apostrophe, which would end
    // an SQL text literal.
    Db().Execute("UPDATE config SET title = ?, web = ?, pay = ?, paykey = ?", {kTitle, kWeb, kSeller, kPayKey});
    SetInstallation("PayToPrefix", std::string(kPayToPrefix));
    SetInstallation("PartnerId", std::string(kPartnerId));
  }

  // Returns the call unsent, so that a test can add further fields or a query before Send.
  testing::PageCall PostOrder(const Order& o) {
    testing::PageCall call = Post("/pay.asp");
    call.Form("aliorder", o.aliorder).Form("aliname", o.aliname).Form("alimoney", o.alimoney);
    call.Form("aliaddress", o.aliaddress).Form("aliPhone", o.aliPhone).Form("aliZipCode", o.aliZipCode);
    call.Form("alimob", o.alimob).Form("alibody", o.alibody).Form("nextstep", "确认订单 >>");
    return call;
  }
};

bool Has(const std::string& body, std::string_view text) { return body.find(text) != std::string::npos; }

// What the service must read for an order, in link order (ac aside).
std::vector<std::pair<std::string, std::string>> ExpectedValues(const Order& o) {
  // For the order number "A'1&2" the subject is the label followed by that text, while order_no is
  // the bare text. With an empty Order the subject shrinks to the label and the price to an empty
  // string.
  return {{"cmd", "0001"},
          {"subject", "订单号：" + o.aliorder},
          {"body", std::string(kTitle) + "请您保存好本订单号码，方便及时回访" + std::string(kWeb) + "查询订单状态!"},
          {"order_no", o.aliorder},
          {"price", o.alimoney},
          {"url", std::string(kWeb)},
          {"type", "1"},
          {"number", "1"},
          {"ordinary_fee", "0.00"},
          {"express_fee", "0.00"},
          {"readonly", "true"},
          {"buyer_msg", o.alibody},
          {"buyer", ""},
          {"buyer_name", o.aliname},
          {"buyer_address", o.aliaddress},
          {"buyer_zipcode", o.aliZipCode},
          {"buyer_tel", o.aliPhone},
          {"buyer_mobile", o.alimob},
          {"partner", std::string(kPartnerId)}};
}

struct LinkCase {
  const char* name;
  Order order;
  // When set, the post also names parts that have to come from the site's own configuration.
  bool with_foreign_fields;
  friend void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }
};

class PayPreviewLink : public PayPreview, public ::testing::WithParamInterface<LinkCase> {};

// Comparing the key list first fixes the order and rules out extra or missing keys, so the loop
// can then look values up by name. The signature is computed over the decoded link, not over the
// order as posted, so a value damaged on the way shows up in the value comparison.
TEST_P(PayPreviewLink, ServiceReadsTheOrderAsPostedAndTheSignatureHolds) {
  const LinkCase& c = GetParam();
  testing::PageCall call = PostOrder(c.order);
  if (c.with_foreign_fields) {
    call.Form("pay", "thief@example.com").Form("seller", "thief@example.com").Form("partner", "9999");
    call.Form("paykey", "guessed").Query("payToPrefix", "https://evil.example/payto:");
  }
  const testing::PageResult r = call.Send();
  ASSERT_EQ(r.status, 200);
  const testing::ArrivedOrder arrived = testing::FollowPayButton(r.body);
  ASSERT_TRUE(arrived.found) << r.body;
  EXPECT_FALSE(Has(r.body, "在线支付暂未开通"));
  EXPECT_EQ(arrived.before_query, std::string(kPayToPrefix) + std::string(kSeller));
  EXPECT_EQ(testing::KeysOf(arrived), testing::kLinkKeys);
  for (const auto& [key, value] : ExpectedValues(c.order)) EXPECT_EQ(arrived.Value(key), value) << key;
  const std::string ac = arrived.Value("ac");
  // An MD5 digest written in hexadecimal has 32 digits.
  EXPECT_EQ(ac.size(), 32u);
  EXPECT_EQ(ac, testing::ExpectedSignature(arrived, kSeller, kPayKey));

  // Shown back escaped, in its cell.
  const Order& o = c.order;
  EXPECT_TRUE(Has(r.body, "<td width=\"86%\" bgcolor=\"#FFFFFF\">" + HtmlEncode(o.aliorder) + "</td>"));
  EXPECT_TRUE(Has(r.body, "<td width=\"86%\" bgcolor=\"#FFFFFF\">" + HtmlEncode(o.aliname) + "</td>"));
  EXPECT_TRUE(Has(r.body, "<span class=\"STYLE1\">" + HtmlEncode(o.alimoney) + "元</span>"));
  EXPECT_TRUE(Has(r.body, "style=\"word-break:break-all\">" + HtmlEncode(o.alibody) + "</td>"));
  EXPECT_TRUE(Has(r.body, "<title>支付宝提交预览</title>"));
  EXPECT_TRUE(Has(r.body, "name=\"Submit21\" value=\"返回修改订单\""));
  EXPECT_TRUE(Has(r.body, "</body>\n</html>"));
  // "k3y" is the start of the key, before its first special character, so the search also finds a
  // key that was written out HTML-escaped or URL-encoded.
  EXPECT_FALSE(Has(r.raw_body, "k3y")) << "the key reached the page";
  EXPECT_FALSE(Has(r.body, "thief") || Has(r.body, "evil.example") || Has(r.body, "9999"));
  EXPECT_EQ(ErrorLog(), "");
}

// The no_fields case still posts each field, but with an empty value. The next test posts no
// fields at all.
INSTANTIATE_TEST_SUITE_P(Cases, PayPreviewLink,
                         ::testing::Values(LinkCase{"awkward_values", kAwkward, false},
                                           LinkCase{"fixed_parts_not_from_the_post", kAwkward, true},
                                           LinkCase{"no_fields", Order{}, false}),
                         [](const ::testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

TEST_F(PayPreview, WithoutFieldsTheWholePageWithEmptyCells) {
  const testing::PageResult r = Post("/pay.asp").Send();
  EXPECT_TRUE(Has(r.body, "<span class=\"STYLE1\">元</span>"));
  EXPECT_TRUE(Has(r.body, "收货地址：</td>\r\n        <td width=\"86%\" bgcolor=\"#FFFFFF\"></td>"));
  EXPECT_EQ(testing::FollowPayButton(r.body).Value("subject"), "订单号：");
}

// Each case sets either column or setting and leaves the other null, which the test takes as
// nothing to empty there.
struct MissingCase {
  const char* name;
  const char* column;  // of config, emptied
  const char* setting;  // of the installation, emptied
  friend void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.name; }
};

class PayPreviewWithoutAccount : public PayPreview, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(PayPreviewWithoutAccount, WritesNoPayButton) {
  const MissingCase& c = GetParam();
  // A column name cannot be bound as a parameter, so it is joined into the statement from the
  // fixed case table.
  if (c.column != nullptr) Db().Execute("UPDATE config SET " + std::string(c.column) + " = ''");
  if (c.setting != nullptr) SetInstallation(c.setting, "");
  const testing::PageResult r = PostOrder(kAwkward).Send();
  EXPECT_FALSE(Has(r.body, "<a href="));
  EXPECT_FALSE(Has(r.body, "img/pay.gif"));
  EXPECT_TRUE(
      Has(r.body, "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;<font color=\"#DB0000\">在线支付暂未开通</font></td>"));
  EXPECT_TRUE(Has(r.body, "</html>"));
  EXPECT_EQ(ErrorLog(), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, PayPreviewWithoutAccount,
                         ::testing::Values(MissingCase{"no_key", "paykey", nullptr},
                                           MissingCase{"no_seller", "pay", nullptr},
                                           MissingCase{"no_prefix", nullptr, "PayToPrefix"}),
                         [](const ::testing::TestParamInfo<MissingCase>& info) { return std::string(info.param.name); });

// The order itself is complete. The guard word arrives in the query string of a POST and still
// replaces the whole preview.
TEST_F(PayPreview, GuardWordInTheAddressGetsTheGuardsAnswerOnly) {
  const testing::PageResult r = PostOrder(kAwkward).Query("x", "1 and select").Send();
  EXPECT_TRUE(Has(r.body, "SQL防注入系统提示你↓"));
  EXPECT_FALSE(Has(r.body, "支付宝提交预览"));
}

}  // namespace
}  // namespace tarvenix
