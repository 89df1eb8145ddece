// The page `usergmdjchk`: settles the basket of the prop shop. The four
// posted quantities are priced with the site settings; the price leaves the
// member's currency and the props join the stocks in one conditional
// statement, so two purchases at once never spend more than the member has,
// and no stock passes the bound. Points come when a prop is used, not here:
// a prop bought can be sold back at its full price, so points earned on the
// purchase would turn a buy-and-sell loop into currency.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "includes/fragments.h"
#include "includes/request_origin.h"
#include "pages/props/prop_stock.h"
#include "runtime/page.h"
#include "runtime/refused_write.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

constexpr std::string_view kTooLittle = "你的虚拟货币太少，无法购买这么多道具！";
// Points come when a prop is used, so the message claims none.
constexpr std::string_view kBought = "购买道具成功！";
constexpr std::string_view kNothingChosen = "你还没有选择要购买的道具！";
constexpr std::string_view kShop = "usergmdj.asp";
constexpr std::string_view kCentre = "user.asp";

class Class180 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::conn(*this);
    fragment::config(*this);
    fragment::usercookies(*this);
    if (IsCrossSiteRequest(Request)) Stop(kPropRefused, kShop);

    a = Trim(Request("a"));
    b = Trim(Request("b"));
    c = Trim(Request("c"));
    d = Trim(Request("d"));
    const std::string* posted[] = {&a, &b, &c, &d};
    int64_t counts[4] = {};
    for (int p = 0; p < 4; ++p) {
      const std::optional<int64_t> n = PropCount(*posted[p]);
      if (!n || *n > kPropStockLimit) Stop(kPropRefused, kShop);
      counts[p] = *n;
    }
    // A basket of nothing would be "bought" with nothing done.
    if (counts[0] == 0 && counts[1] == 0 && counts[2] == 0 && counts[3] == 0) Stop(kNothingChosen, kShop);
    username = Request.Cookies("dick", "username");

    const int64_t prices[] = {settings.g_a, settings.g_b, settings.g_c, settings.g_d};
    hb_all = 0;
    for (int p = 0; p < 4; ++p) {
      // A negative price would pay the member for taking props.
      if (prices[p] < 0) throw ScriptError("negative prop price");
      int64_t part = 0;
      if (__builtin_mul_overflow(prices[p], counts[p], &part) || __builtin_add_overflow(hb_all, part, &hb_all))
        throw ScriptError("溢出");
    }

    int64_t changed = 0;
    WriteOrSayNotStored(
        *this,
        [&] {
          changed = conn.Execute(
              "update [user] set hb = hb - ?, a = a + ?, b = b + ?, c = c + ?, d = d + ? "
              "where username = ? and hb >= ? and a + ? <= ? and b + ? <= ? and c + ? <= ? and d + ? <= ?",
              {hb_all, counts[0], counts[1], counts[2], counts[3], username, hb_all, counts[0], kPropStockLimit,
               counts[1], kPropStockLimit, counts[2], kPropStockLimit, counts[3], kPropStockLimit});
        },
        [&] { Stop(kPropsNotStored, kShop); });
    if (changed == 0) {
      // The statement decided; the row says why.
      Rs = Recordset();
      sql = "select hb, a, b, c, d from [user] where username = ?";
      Rs.Open(sql, conn, adOpenKeyset, adLockReadOnly, {username});
      if (Rs.Eof()) throw ScriptError("member row missing");
      const char* columns[] = {"a", "b", "c", "d"};
      bool over = false;
      for (int p = 0; p < 4; ++p) over = over || Rs(columns[p]).Integer() + counts[p] > kPropStockLimit;
      Rs.Close();
      Stop(over ? kPropRefused : kTooLittle, kShop);
    }
    Response.Write(AlertScript(kBought, GoTo(kCentre)));
    closedb();
  }

  void closedb() { fragment::closedb(*this); }

 private:
  [[noreturn]] void Stop(std::string_view message, std::string_view page) {
    Response.Write(AlertScript(message, GoTo(page)));
    Response.End();
  }

  std::string a, b, c, d;
  int64_t hb_all = 0;
};

}  // namespace

TARVENIX_PAGE("usergmdjchk", Class180);

}  // namespace tarvenix
