// The popup `edit_xinxi_b`: moves pin-to-top props (one prop, one day) from
// the member's stock onto one of the member's own notices, or takes the
// notice's days back ("不使用", posted as "-" and the days). The stock and
// the notice change in one transaction, each statement conditional on the
// values it was judged on.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "includes/fragments.h"
#include "includes/request_origin.h"
#include "includes/window_close.h"
#include "pages/props/prop_stock.h"
#include "runtime/page.h"
#include "runtime/refused_write.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

// Shows how many days the notice has and lets the member add more or take them all back, with
// edit_b doing the work when the form returns. MemberStock and NoticeDays are shared by both
// requests and end the request themselves when there is no row, so their callers get usable
// numbers. The sign of the posted value picks the direction: a plain number moves props from stock
// to notice, a leading minus moves them back. Points follow the props in both directions.
constexpr std::string_view kDone = "修改信息置顶道具成功！";
constexpr int kCloseAfter = 1000;  // ms

class Class122 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::conn(*this);
    fragment::usercookies(*this);
    Response.Write(kPopupStyleLine);
    id = Trim(Request("id"));
    username = Request.Cookies("dick", "username");
    // The post is handled completely inside edit_b; ending the response here keeps the form from
    // being written after it.
    if (Request("dick") == "chk") {
      edit_b();
      Response.End();
    }

    user_b = MemberStock();
    if (user_b < 1) Say(kNoProps, true);
    b = NoticeDays();

    std::string page = "<body topmargin=\"0\">\r\n<title>信息修改-置顶道具使用</title>\r\n"
                       "<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" style=\"border-collapse: collapse\" "
                       "bordercolor=\"#111111\" width=\"100%\">\r\n";
    page += "  <tr>\r\n    <td width=\"100%\" height=\"25\">此前该信息" +
            (b > 0 ? "使用了" + std::to_string(b) + "个" : std::string("没有使用")) +
            "<font color=\"#0000FF\">信息置顶道具</font></td>\r\n  </tr>\r\n";
    page += "  <tr>\r\n    <td width=\"100%\" height=\"25\">你现在还有" + std::to_string(user_b) +
            "个<font color=\"#0000FF\">信息置顶道具</font></td>\r\n  </tr>\r\n";
    page += "  <tr>\r\n    <form method=\"POST\" action=\"?id=" + HtmlEncode(UrlEncode(id)) +
            "&amp;dick=chk\">\r\n    <td width=\"100%\" height=\"25\">如果你想增加请选择数量";
    // The minus value carries the days as shown now. edit_b compares it with the days stored by
    // then, so a page opened before another change is refused. A notice without days posts "-0",
    // which is judged as taking back 0 days.
    page += "<select size=\"1\" name=\"b\">\r\n<option value=\"-" + std::to_string(b) + "\">不使用</option>\r\n";
    const int64_t count = ChoiceCount(user_b);
    // The list limits what is offered; edit_b compares the posted number with the stock again.
    for (i = 1; i <= count; ++i) {
      const std::string n = std::to_string(i);
      page += "<option value=\"" + n + "\">" + n + "</option>\r\n";
    }
    page += "</select><input type=\"submit\" value=\"提交\" name=\"B1\">";
    page += "</td>\r\n    </form>\r\n  </tr>\r\n</table>\r\n<p>此操作将减掉相应的道具数量</p>\r\n";
    Response.Write(page);
    closedb();
    Response.Write("\r\n");
  }

  void closedb() { fragment::closedb(*this); }

  void edit_b() {
    Procedure("edit_b", [&] {
      if (IsCrossSiteRequest(Request)) Say(kPropRefused, false);
      const int64_t stock = MemberStock();
      // Comes before the direction is known, so it holds for taking days back as well as for
      // adding them.
      if (stock < 1) Say(kNotEnoughProps, true);
      const int64_t days = NoticeDays();

      const std::string posted = Trim(Request("b"));
      const bool take_back = !posted.empty() && posted.front() == '-';
      const std::optional<int64_t> n = PropCount(take_back ? std::string_view(posted).substr(1) : posted);
      // Taking back must name exactly the stored days, and adding must name at least one. With 3
      // days on the notice and 5 props in stock, "-3" and "4" go on, "-2" and "0" are refused
      // here, and "6" fails the stock check on the next line.
      if (!n || (take_back ? *n != days : *n == 0)) Say(kPropRefused, false);
      if (!take_back && *n > stock) Say(kNotEnoughProps, true);

      // Read without a check because NoticeDays has already ended the request for an id that gives
      // no number.
      const int64_t notice = *PopupNoticeId(id);
      WriteOrSayNotStored(
          *this,
          [&] {
            // Each branch makes two updates, and a Say in either leaves before Commit, so stock,
            // points and days move together or not at all.
            Connection::Transaction change(conn);
            if (take_back) {
              // Exactly the days the notice has now, back to the stock, with
              // the points their use earned; refused once those are spent.
              if (conn.Execute("update xinxi set b = 0 where id = ? and username = ? and b = ?", {notice, username, days}) == 0)
                Say(kPropRefused, false);
              // The days fill four placeholders around username: the stock, the points taken off
              // and the points required, the last two inside the same PointsForReturnSql text.
              // Changing that text's placeholders means changing this list.
              if (conn.Execute("update [user] set b = b + ?, jf = jf - " + PointsForReturnSql('b') +
                                       " where username = ? and jf >= " + PointsForReturnSql('b'),
                                   {days, days, username, days}) == 0)
                Say(kPropRefused, false);
            } else {
              // The stock read earlier may be out of date by now, so the condition decides. With 5
              // props and two posts of 3 at once, the first leaves 2 and the second matches no
              // row.
              if (conn.Execute("update [user] set b = b - ?, jf = jf + " + PointsForUseSql('b') +
                                       " where username = ? and b >= ?",
                                   {*n, *n, username, *n}) == 0)
                Say(kNotEnoughProps, true);
              // Adds to the days already there: 3 days and a post of 4 make 7.
              if (conn.Execute("update xinxi set b = b + ? where id = ? and username = ?", {*n, notice, username}) == 0)
                Say(kPropRefused, false);
            }
            change.Commit();
          },
          [&] { Say(kPropsNotStored, true); });
      Say(kDone, true);
    });
  }

  void cl() { fragment::cl(*this, kCloseAfter); }

 private:
  // The member's stock; no member row ends with "参数错误！".
  int64_t MemberStock() {
    const std::optional<int64_t> stock = MemberPropStock(*this, 'b', username);
    if (!stock) Say(kPropRefused, false);
    return *stock;
  }

  // The days of the member's notice `id`; none ends with "参数错误！".
  int64_t NoticeDays() {
    const std::optional<int64_t> notice = PopupNoticeId(id);
    if (!notice) Say(kPropRefused, false);
    Rs = Recordset();
    sql = "select b from xinxi where id = ? and username = ?";
    Rs.Open(sql, conn, adOpenKeyset, adLockReadOnly, {*notice, username});
    if (Rs.Eof()) Say(kPropRefused, false);
    // Taken out before the recordset is closed; the callers only need the number.
    const int64_t days = Rs("b").Integer();
    Rs.Close();
    return days;
  }

  [[noreturn]] void Say(std::string_view message, bool close) {
    Response.Write(message);
    if (close) cl();
    Response.End();
  }

  std::string id;
  int64_t b = 0, user_b = 0, i = 0;
};

}  // namespace

TARVENIX_PAGE("edit_xinxi_b", Class122);

}  // namespace tarvenix
