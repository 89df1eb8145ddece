// The popup `edit_xinxi_a`: one title-colour prop gives one of the member's
// own notices a coloured title, changes it or clears it ("不使用"). The form
// posts back here with dick=chk; the prop and the notice change in one
// transaction, each by a statement that must find its row.
#include <algorithm>
#include <array>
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

// Serves both halves of the popup from one class: a plain request shows the notice's current state
// and a colour list, and a request with dick=chk runs edit_a. Both halves check the stock and the
// notice for themselves, since the post is a separate request and things may have changed in
// between. Refusals and results go through Say, which ends the request, so the code after a failed
// check never runs. The colour table feeds both the list and the check on the posted value.
constexpr std::string_view kDone = "修改标题颜色成功！";
constexpr int kCloseAfter = 1000;  // ms

// ColourList offers these values and IsListedColour accepts them, so one edit here changes both.
// Keep the 28 in step with the entries: unfilled places would be empty strings, and an empty
// posted colour would then match one of them.
constexpr std::array<std::string_view, 28> kColours = {
    "000088", "0000ff", "008800", "008888", "0088ff", "00a010", "1100ff", "111111", "333333", "50b000",
    "880000", "8800ff", "888800", "888888", "8888ff", "aa00cc", "aaaa00", "ccaa00", "ff0000", "ff0088",
    "ff00ff", "ff8800", "ff0005", "ff88ff", "ee0005", "ee01ff", "3388aa", "000000"};

// The comparison is exact and the table is lower case, so "ff0000" passes while "FF0000" and
// "#ff0000" do not. "0" stands for no colour and is not in the table.
bool IsListedColour(std::string_view value) {
  return value == "0" || std::find(kColours.begin(), kColours.end(), value) != kColours.end();
}

class Class121 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::conn(*this);
    fragment::usercookies(*this);
    Response.Write(kPopupStyleLine);
    // id and username have to be set before the branch below, because edit_a reads both members.
    id = Trim(Request("id"));
    username = Request.Cookies("dick", "username");
    if (Request("dick") == "chk") {
      edit_a();
      Response.End();
    }

    const std::optional<int64_t> stock = MemberPropStock(*this, 'a', username);
    if (!stock) Say(kPropRefused, false);
    // Say does not return, so the value is only taken from the optional when there is one. The
    // same pattern holds for the notice below.
    user_a = *stock;
    if (user_a <= 0) Say(kNoProps, true);

    const std::optional<int64_t> notice = PopupNoticeId(id);
    if (!notice) Say(kPropRefused, false);
    // Matching on id and username together makes a notice of another member look the same as one
    // that does not exist: no row, and the same refusal.
    sql = "select a from xinxi where id = ? and username = ?";
    Rs = Recordset();
    Rs.Open(sql, conn, adOpenKeyset, adLockReadOnly, {*notice, username});
    if (Rs.Eof()) Say(kPropRefused, false);
    a = Rs("a").Text();
    Rs.Close();

    std::string page = "<body topmargin=\"0\">\r\n<title>修改标题颜色</title>\r\n"
                       "<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" style=\"border-collapse: collapse\" "
                       "bordercolor=\"#111111\" width=\"100%\">\r\n";
    page += "  <tr>\r\n    <td width=\"100%\" height=\"25\">此前该信息" +
            std::string(a == "0" ? "<font color=\"#DB0000\">没有使用</font>" : "<font color=\"#DB0000\">使用了</font>") +
            "<font color=\"#0000FF\">标题变色道具</font></td>\r\n  </tr>\r\n";
    page += "  <tr>\r\n    <td width=\"100%\" height=\"25\">你现在还有" + std::to_string(user_a) +
            "个<font color=\"#0000FF\">标题变色道具</font></td>\r\n  </tr>\r\n";
    // The id is encoded twice for two layers: first as a value in a query string, then as text
    // inside an HTML attribute.
    page += "  <tr>\r\n    <form method=\"POST\" action=\"?id=" + HtmlEncode(UrlEncode(id)) +
            "&amp;dick=chk\">\r\n    <td width=\"100%\" height=\"25\">如果你想增加或修改请选择下拉列表的颜色";
    page += ColourList() + " <input type=\"submit\" value=\"提交\" name=\"B1\">";
    page += "</td>\r\n    </form>\r\n  </tr>\r\n</table>\r\n";
    page += "<p>此操作需要支付1个<font color=\"#0000FF\">标题变色道具</font></p>\r\n";
    Response.Write(page);
    closedb();
    Response.Write("\r\n");
  }

  void closedb() { fragment::closedb(*this); }

  void edit_a() {
    Procedure("edit_a", [&] {
      if (IsCrossSiteRequest(Request)) Say(kPropRefused, false);
      const std::optional<int64_t> stock = MemberPropStock(*this, 'a', username);
      if (!stock) Say(kPropRefused, false);
      if (*stock < 1) Say(kNotEnoughProps, true);

      const std::optional<int64_t> notice = PopupNoticeId(id);
      if (!notice) Say(kPropRefused, false);
      sql = "select a from xinxi where id = ? and username = ?";
      Rs = Recordset();
      Rs.Open(sql, conn, adOpenKeyset, adLockReadOnly, {*notice, username});
      // Noted before the close so that the recordset is closed whether or not the notice was
      // found.
      const bool found = !Rs.Eof();
      Rs.Close();
      if (!found) Say(kPropRefused, false);

      const std::string colour = Trim(Request("a"));
      if (!IsListedColour(colour)) Say(kPropRefused, false);

      WriteOrSayNotStored(
          *this,
          [&] {
            // Commit is reached only after both updates have found their row. Either Say below
            // leaves the block before it, so a prop is not spent on a notice that has gone.
            Connection::Transaction change(conn);
            // The 1 in the parameters fills the placeholder inside the PointsForUseSql text, and
            // username fills the next one. The condition on a repeats the stock check at the
            // moment of writing: with one prop left and two posts at once, the second finds no
            // row.
            if (conn.Execute("update [user] set a = a - 1, jf = jf + " + PointsForUseSql('a') +
                                 " where username = ? and a >= 1",
                             {1, username}) == 0)
              Say(kNotEnoughProps, true);
            if (conn.Execute("update xinxi set a = ? where id = ? and username = ?", {colour, *notice, username}) == 0)
              Say(kPropRefused, false);
            change.Commit();
          },
          [&] { Say(kPropsNotStored, true); });
      Say(kDone, true);
    });
  }

  void cl() { fragment::cl(*this, kCloseAfter); }

 private:
  // The message alone; the ones that close the window get the closer.
  [[noreturn]] void Say(std::string_view message, bool close) {
    Response.Write(message);
    if (close) cl();
    Response.End();
  }

  static std::string ColourList() {
    // "0" is preselected, so submitting the form untouched clears the colour, and that costs a
    // prop like any other change.
    std::string list = "<select size=\"1\" name=\"a\">\r\n<option selected value=\"0\" style=\"COLOR: black\">不使用</option>\r\n";
    for (std::string_view colour : kColours)
      list += "<option value=\"" + std::string(colour) + "\" style=\"background: #" + std::string(colour) +
              "\"></option>\r\n";
    return list + "</select>";
  }

  std::string id, a;
  int64_t user_a = 0;
};

}  // namespace

TARVENIX_PAGE("edit_xinxi_a", Class121);

}  // namespace tarvenix
