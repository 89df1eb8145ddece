// The popup `edit_xinxi_d`: one approval prop approves one of the member's
// own notices at once (yz = 1, published now). The prop and the notice
// change in one transaction; another member's notice costs nothing.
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

constexpr std::string_view kNotUsed = "你选择了不使用，请进行其他操作！";
constexpr std::string_view kDone = "使用道具成功，你的信息已经通过了验证！";
constexpr int kCloseAfter = 1000;  // ms

// A GET shows the stock and a small form. The form posts back with `dick=chk`, which runs edit_d.
// Each refusal goes through Say, which ends the answer, so code after a check can rely on it
// having passed.
class Class124 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::conn(*this);
    fragment::usercookies(*this);
    Response.Write(kPopupStyleLine);
    // Kept as the text sent: the form only echoes it, and edit_d turns it into a number before any
    // query uses it.
    id = Trim(Request("id"));
    username = Request.Cookies("dick", "username");
    if (Request("dick") == "chk") {
      edit_d();
      Response.End();
    }

    user_d = MemberStock();
    // A stock of 0 ends here, so the "没有道具" branch of the form below is left for a negative stock.
    if (user_d == 0) Say(kNoProps, true);

    std::string page = "<body topmargin=\"0\">\r\n<title>信息修改-置顶道具使用</title>\r\n"
                       "<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" style=\"border-collapse: collapse\" "
                       "bordercolor=\"#111111\" width=\"100%\">\r\n";
    page += "  <tr>\r\n    <td width=\"100%\" height=\"25\"><p align=\"left\">你现在还有" + std::to_string(user_d) +
            "个<font color=\"#0000FF\">通过验证道具</font></td>\r\n  </tr>\r\n";
    // `id` is request text inside a query inside an attribute, so it is encoded for the URL first
    // and for HTML second.
    page += "  <tr>\r\n    <form method=\"POST\" action=\"?id=" + HtmlEncode(UrlEncode(id)) +
            "&amp;dick=chk\">\r\n    <td width=\"100%\" height=\"25\"><p align=\"left\">"
            "如果希望让该信息直接在页面显示请选择是否使用<font color=\"#0000FF\">验证道具</font>：";
    if (user_d > 0) {
      page += "&nbsp;&nbsp;&nbsp;<select size=\"1\" name=\"d\">\r\n<option selected value=\"0\">不使用</option>\r\n"
              "<option value=\"1\">使用</option>\r\n</select>&nbsp;&nbsp;<input type=\"submit\" value=\"提交\" "
              "name=\"B1\">";
    } else {
      page += "<font color=\"#767676\">没有道具</font>";
    }
    page += "</td>\r\n    </form>\r\n  </tr>\r\n</table>\r\n<p align=\"left\">此操作将减掉相应的道具数量使用一次需要一个道具</p>\r\n";
    Response.Write(page);
    closedb();
    Response.Write("\r\n");
  }

  void closedb() { fragment::closedb(*this); }

  void edit_d() {
    Procedure("edit_d", [&] {
      if (IsCrossSiteRequest(Request)) Say(kPropRefused, false);
      const int64_t stock = MemberStock();
      if (Trim(Request("d")) == "0") Say(kNotUsed, true);
      // An early answer only. The stock may change before the write, so the update tests `d >= 1`
      // again.
      if (stock < 1) Say(kNotEnoughProps, true);

      const std::optional<int64_t> notice = PopupNoticeId(id);
      if (!notice) Say(kPropRefused, false);
      // The notice is looked up under the member's own name before anything is written, so a
      // foreign or missing notice is refused while the prop is still untouched.
      Rs = Recordset();
      sql = "select yz, fbsj from xinxi where id = ? and username = ?";
      Rs.Open(sql, conn, adOpenKeyset, adLockReadOnly, {*notice, username});
      const bool found = !Rs.Eof();
      Rs.Close();
      if (!found) Say(kPropRefused, false);

      WriteOrSayNotStored(
          *this,
          [&] {
            // Commit is reached only when both updates matched a row; either Say leaves the block
            // before it.
            Connection::Transaction change(conn);
            // The parameters follow the order of the placeholders in the text: the 1 fills the one
            // inside PointsForUseSql, the number of props used, and `username` comes after it.
            if (conn.Execute("update [user] set d = d - 1, jf = jf + " + PointsForUseSql('d') +
                                 " where username = ? and d >= 1",
                             {1, username}) == 0)
              Say(kNotEnoughProps, true);
            if (conn.Execute("update xinxi set yz = 1, fbsj = ? where id = ? and username = ?",
                             {Now(), *notice, username}) == 0)
              Say(kPropRefused, false);
            change.Commit();
          },
          [&] { Say(kPropsNotStored, true); });
      Say(kDone, true);
    });
  }

  void cl() { fragment::cl(*this, kCloseAfter); }

 private:
  int64_t MemberStock() {
    const std::optional<int64_t> stock = MemberPropStock(*this, 'd', username);
    if (!stock) Say(kPropRefused, false);
    return *stock;
  }

  // `close` adds the script line that shuts the window after kCloseAfter. It must be written
  // before Response.End, since nothing after that call runs.
  [[noreturn]] void Say(std::string_view message, bool close) {
    Response.Write(message);
    if (close) cl();
    Response.End();
  }

  std::string id;
  int64_t user_d = 0;
};

}  // namespace

TARVENIX_PAGE("edit_xinxi_d", Class124);

}  // namespace tarvenix
