// The page `djzhchk`: carries out the conversions of djzh. dick=1 takes the
// posted numbers of the four props out of the member's stock and credits
// their prices in virtual currency; dick=2 turns the points into as many
// whole units of currency as the rate allows. Each conversion is one
// conditional statement against the stored values, so a stale form or two
// posts at once never convert more than the member holds.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "frame/fragments.h"
#include "includes/fragments.h"
#include "includes/request_origin.h"
#include "pages/props/prop_stock.h"
#include "runtime/page.h"
#include "runtime/refused_write.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

constexpr std::string_view kHead = R"(<html>
<head>
<meta http-equiv="Content-Type" content="text/html; charset=gb2312">
<title>购买道具</title>
<link href="CSS.CSS" rel="stylesheet" type="text/css">
</head>
<body topmargin="0" leftmargin="0">
<div align="center">
<table width="760" border="0" cellpadding="0" cellspacing="0">
  <tr>
    <td width="202" valign="top" background="image/bg.gif">
)";

constexpr std::string_view kContentStart = R"(
    </td>
    <td width="12" background="img/line_01.gif"></td>
    <td width="568" valign="top">
    <table width="100%" border="0" cellpadding="0" cellspacing="0">
      <tr>
        <td height="26">)";

constexpr std::string_view kContentEnd = R"(</td>
      </tr>
      <tr>
        <td height="25"></td>
      </tr>
      <tr>
        <td height="25"></td>
      </tr>
      <tr>
        <td height="25"></td>
      </tr>
    </table>
    </td>
    <td width="12" background="img/line_01.gif"></td>
  </tr>
  <tr>
    <td colspan="4" height="26">
)";

constexpr std::string_view kTail = R"(
    </td>
  </tr>
</table>
</div>
</body>
</html>
)";

constexpr std::string_view kConverted = "转换成功！";
constexpr std::string_view kNotConverted = "系统忙，没有转换，请稍后再试！";
constexpr std::string_view kBackToForm = "djzh.asp";

class Class116 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::conn(*this);
    fragment::TOP1(*this);
    fragment::usercookies(*this);
    Response.Write(kHead);
    fragment::userleft(*this);
    Response.Write(kContentStart);

    username = Request.Cookies("dick", "username");
    const std::string dick = Request("dick");
    if (dick == "1") dick_1();
    if (dick == "2") dick_2();

    Response.Write(kContentEnd);
    fragment::end(*this);
    Response.Write(kTail);
    closedb();
    Response.Write("\r\n");
  }

  void closedb() { fragment::closedb(*this); }

  // Props into currency.
  void dick_1() {
    Procedure("dick_1", [&] {
      if (IsCrossSiteRequest(Request)) Refuse();
      a = Trim(Request("a"));
      b = Trim(Request("b"));
      c = Trim(Request("c"));
      d = Trim(Request("d"));

      Rs = Recordset();
      sql = "select a, b, c, d, hb from [user] where username = ?";
      Rs.Open(sql, conn, adOpenKeyset, adLockReadOnly, {username});
      if (Rs.Eof()) throw ScriptError("member row missing");
      const std::string* posted[] = {&a, &b, &c, &d};
      const char* columns[] = {"a", "b", "c", "d"};
      int64_t counts[4] = {};
      for (int p = 0; p < 4; ++p) {
        const std::optional<int64_t> n = PropCount(*posted[p]);
        if (!n || *n > Rs(columns[p]).Integer()) {
          Rs.Close();
          if (p == 1) Response.Write("<li>参数错误！");
          Refuse();
        }
        counts[p] = *n;
      }
      Rs.Close();

      const int64_t prices[] = {settings.g_a, settings.g_b, settings.g_c, settings.g_d};
      int64_t credit = 0;
      for (int p = 0; p < 4; ++p) {
        // A negative price would take currency for props given away.
        if (prices[p] < 0) throw ScriptError("negative prop price");
        int64_t part = 0;
        if (__builtin_mul_overflow(counts[p], prices[p], &part) || __builtin_add_overflow(credit, part, &credit))
          throw ScriptError("溢出");
      }
      hb = credit;
      int64_t changed = 0;
      WriteOrSayNotStored(
          *this,
          [&] {
            changed = conn.Execute(
                "update [user] set a = a - ?, b = b - ?, c = c - ?, d = d - ?, hb = hb + ? "
                "where username = ? and a >= ? and b >= ? and c >= ? and d >= ?",
                {counts[0], counts[1], counts[2], counts[3], credit, username, counts[0], counts[1], counts[2],
                 counts[3]});
          },
          [&] { NotStored(); });
      // Spent meanwhile in another window: nothing converted.
      if (changed == 0) Refuse();
      Response.Write(AlertScript(kConverted, GoTo(kBackToForm)));
    });
  }

  // Points into currency: the whole balance, at the rate; what is left
  // over stays.
  void dick_2() {
    Procedure("dick_2", [&] {
      if (IsCrossSiteRequest(Request)) Refuse();
      const std::string posted = Trim(Request("jf"));
      std::optional<int64_t> shown = posted.empty() ? std::optional<int64_t>(0) : PropCount(posted);
      if (!shown) Refuse();

      Rs = Recordset();
      sql = "select jf, hb from [user] where username = ?";
      Rs.Open(sql, conn, adOpenKeyset, adLockReadOnly, {username});
      if (Rs.Eof()) throw ScriptError("member row missing");
      const int64_t jf = Rs("jf").Integer();
      Rs.Close();
      if (jf < *shown) Refuse();
      if (settings.jf_hb <= 0) throw ScriptError("除数为零");
      g_s = jf > 0 ? jf / settings.jf_hb : 0;
      const int64_t spent = g_s * settings.jf_hb;
      // The points as read: a conversion that ran meanwhile leaves fewer.
      int64_t changed = 0;
      WriteOrSayNotStored(
          *this,
          [&] {
            changed = conn.Execute("update [user] set jf = jf - ?, hb = hb + ? where username = ? and jf = ?",
                                   {spent, g_s, username, jf});
          },
          [&] { NotStored(); });
      if (changed == 0) Refuse();
      Response.Write(AlertScript(kConverted, GoTo(kBackToForm)));
    });
  }

 private:
  [[noreturn]] void Refuse() {
    Response.Write(AlertScript(kPropRefused, GoTo(kBackToForm)));
    Response.End();
  }
  void NotStored() { Response.Write(AlertScript(kNotConverted, GoTo(kBackToForm))); }

  std::string a, b, c, d;
  int64_t hb = 0, g_s = 0;
};

}  // namespace

TARVENIX_PAGE("djzhchk", Class116);

}  // namespace tarvenix
