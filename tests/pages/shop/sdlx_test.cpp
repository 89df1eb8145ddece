// The shop contact card: the member data it shows, escaped, and the two it
// never shows (e-mail address, ID-card number); sex and VIP status.
#include <ostream>

#include "shop_fixture.h"

namespace tarvenix {
namespace {

using shop_testing::Has;

// The card's words without tags and line ends.
std::string Text(const std::string& html) {
  // The template may break a line between a label and its value; without line ends the two can be
  // matched as one string.
  std::string text = shop_testing::Text(html);
  std::erase(text, '\r');
  std::erase(text, '\n');
  return text;
}

class ContactCard : public shop_testing::ShopTest {};

TEST_F(ContactCard, ShowsTheMemberDataButNeverTheAddressOrIdCard) {
  // The name holds markup to show that it is escaped, and the counts differ from one another (7,
  // 30, 5, then 1 to 4), so a card that mixed up two of them would fail.
  const int64_t id = InsertMember(
      "u1", "secret1",
      {{"name", "<b>张三</b>"}, {"email", "owner@example.com"}, {"idcard", "110101199001011234"}, {"Sex", 1},
       {"dianhua", "010-1234"}, {"youbian", "100010"}, {"dizhi", "北京"}, {"dlcs", 7}, {"jf", 30}, {"hb", 5},
       {"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}, {"zcdata", "2024-03-05 09:07:02"}});
  const testing::PageResult r = Get("/sdlx.asp").Query("username", "u1").Send();
  EXPECT_FALSE(Has(r.raw_body, "owner@example.com"));
  EXPECT_FALSE(Has(r.body, "110101199001011234"));
  EXPECT_FALSE(Has(r.body, "<b>张三"));
  const std::string text = Text(r.body);
  for (const char* shown : {"会员真实姓名：&lt;b&gt;张三&lt;/b&gt;", "会员的身份证：保密中", "当前会员性别：男",
                            "会员登陆次数：7次", "会员用户积分：30分", "会员联系电话：010-1234",
                            "会员邮政编码：100010", "会员通信地址：北京", "拥有虚拟货币：5个", "标题变色道具：1个",
                            "信息置顶道具：2个", "内容贴图道具：3个", "通过验证道具：4个",
                            "会员最后登陆：2024-03-05 09:07:02"}) {
    EXPECT_TRUE(Has(text, shown)) << shown;
  }
  // The mail button passes the member's id, which lets the popup find the owner without the card
  // giving away the address.
  EXPECT_TRUE(Has(r.body, "window.open('sd_mail.asp?id=" + std::to_string(id) + "','Sample'"));
  // The closing tag shows that the page ran to its end instead of stopping at an error halfway.
  EXPECT_TRUE(r.body.ends_with("</html>\r\n"));
  EXPECT_EQ(ErrorLog(), "");
}

// The status text and the upgrade button are separate expectations because they are not opposites:
// vip 1 shows the text, vip 0 the button, and vip 2 neither.
struct CardCase {
  Variant sex;
  int64_t vip;
  const char* sex_text;
  bool vip_text, upgrade;
  friend void PrintTo(const CardCase& c, std::ostream* os) { *os << "vip " << c.vip << " " << c.sex_text; }
};

class ContactCardStatus : public shop_testing::ShopTest, public ::testing::WithParamInterface<CardCase> {};

TEST_P(ContactCardStatus, SexAndShopStatus) {
  // A null Sex is stored as such, and the card must then show the same word as for 0.
  InsertMember("u1", "secret1", {{"Sex", GetParam().sex}, {"vip", GetParam().vip}});
  const testing::PageResult r = Get("/sdlx.asp").Query("username", "u1").Send();
  EXPECT_TRUE(Has(Text(r.body), std::string("当前会员性别：") + GetParam().sex_text));
  EXPECT_EQ(Has(r.body, "<img src=\"img/vip.gif\"><span class=\"STYLE3\">当前状态为贵宾会员</span>"), GetParam().vip_text);
  EXPECT_EQ(Has(r.body, "value=\"升级为贵宾用户\""), GetParam().upgrade);
}

INSTANTIATE_TEST_SUITE_P(Cases, ContactCardStatus,
                         ::testing::Values(CardCase{Variant(1), 1, "男", true, false},
                                           CardCase{Variant(0), 0, "女", false, true},
                                           CardCase{Variant::Null(), 2, "女", false, false}));

}  // namespace
}  // namespace tarvenix
