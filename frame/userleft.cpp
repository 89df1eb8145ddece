// The page `userleft`: the member menu column of the member area. It makes
// the member check again (a page of its own is reachable without the host
// page's check), reads the member's row and leaves `username`, `sql` and
// `Rs` (open on that row) to the host page.
#include <string>

#include "frame/everyday_tools.h"
#include "frame/fragments.h"
#include "includes/login_state.h"
#include "includes/member_checks.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

// The site's own online-banking page, in place of the tools row's address.
constexpr std::string_view kBankPage = "bank.htm";

// The bracket opens in the first cell and closes in the second, so the two links read as one
// bracketed pair across the row. Both arguments are put in as finished markup, so whatever needs
// escaping must be escaped by the caller.
std::string MenuPair(std::string_view first, std::string_view second) {
  return "        <tr>\r\n"
         "          <td height=\"20\">[" +
         std::string(first) + "</td>\r\n          <td>" + std::string(second) + "]</td>\r\n        </tr>\r\n";
}

// Neither argument is escaped; the calls here pass fixed page names and labels only.
std::string Link(std::string_view page, std::string_view label) {
  return "<a href=\"" + std::string(page) + "\">" + std::string(label) + "</a>";
}

constexpr std::string_view kEmptyRow = "        <tr>\r\n          <td></td>\r\n          <td></td>\r\n        </tr>\r\n";

std::string Heading(std::string_view text) {
  return "        <tr>\r\n          <td colspan=\"2\" height=\"22\"><b>" + std::string(text) +
         "</b></td>\r\n        </tr>\r\n";
}

// Lays the tools out two to a row, at most 16 tools and so eight rows. The list is a local copy,
// so cutting it and changing an address affect this menu alone.
std::string ToolsBox() {
  std::vector<frame::ToolLink> tools = frame::EverydayTools();
  if (tools.size() > 16) tools.resize(16);
  // Tested after the cut, so a list too short to hold the banking entry is left as it is instead
  // of being indexed past its end.
  if (tools.size() > frame::kOnlineBankingRow) tools[frame::kOnlineBankingRow].address = kBankPage;
  std::string box = "      <table width=\"95%\" border=\"0\" align=\"center\" cellpadding=\"0\" cellspacing=\"0\">\r\n";
  for (std::size_t i = 0; i < tools.size(); i += 2) {
    box += "        <tr>\r\n          <td height=\"20\">[" + frame::ToolAnchor(tools[i]) + "</td>\r\n          <td>";
    // With an odd number of tools the last row has no partner: for five tools, i runs 0, 2, 4 and
    // tools[5] does not exist. The cell stays empty but the closing bracket is still written,
    // which keeps the row's shape.
    if (i + 1 < tools.size()) box += frame::ToolAnchor(tools[i + 1]);
    box += "]</td>\r\n        </tr>\r\n";
  }
  box += "      </table>\r\n";
  return box;
}

}  // namespace

namespace fragment {

// The order matters: the member check, then the member's row, then the markup. The text is
// gathered in one string and written at the end, so this function has written nothing itself when
// it redirects to the login page.
void userleft(Page& page) {
  usercookies(page);

  // Read after usercookies, so that the name used for the query is one the member check has
  // already seen.
  page.username = page.Request.Cookies(kMemberCookie, "username");
  page.Rs = Recordset();
  // The name comes from a cookie and is therefore bound as a parameter, never joined into the SQL
  // text. The brackets are needed because user is a reserved word in Jet SQL.
  page.sql = "select * from [user] where username = ?";
  page.Rs.Open(page.sql, page.conn, adOpenKeyset, adLockReadOnly, {page.username});
  // A signed state whose member has since been removed is no login state.
  if (page.Rs.Eof()) page.Response.Redirect("login.asp");

  std::string out =
      "<html>\r\n"
      "<head>\r\n"
      "<meta http-equiv=\"Content-Language\" content=\"zh-cn\">\r\n"
      "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\r\n";
  // The title is a setting, not fixed text, so it is escaped before it goes into the element.
  out += "<title>" + HtmlEncode(page.settings.title) + "-我的状态</title>\r\n";
  out += "<style type=\"text/css\">\r\n"
         "<!--\r\n"
         "body {\r\n"
         "\tmargin-left: 0px;\r\n"
         "\tmargin-top: 0px;\r\n"
         "}\r\n"
         "-->\r\n"
         "</style>\r\n"
         "</head>\r\n"
         "<body>\r\n"
         "<table width=\"160\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">\r\n"
         "  <tr>\r\n    <td height=\"5\"></td>\r\n  </tr>\r\n"
         "  <tr>\r\n    <td><img src=\"image/hui.gif\" width=\"200\" height=\"52\"></td>\r\n  </tr>\r\n"
         "  <tr>\r\n"
         "    <td><table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\" class=\"font_10_e_black\">\r\n"
         "        <tr>\r\n          <td colspan=\"2\" height=\"5\"></td>\r\n        </tr>\r\n";
  out += Heading("个人资料管理：");
  out += MenuPair(Link("user.asp", "我的状态"), Link("addxinxi.asp", "发布信息"));
  out += MenuPair(Link("user_sc.asp", "我的收藏"), Link("user_xxgl.asp", "信息管理"));
  out += MenuPair(Link("usereditzl.asp", "修改资料"), Link("user_pass.asp", "修改密码"));
  out += kEmptyRow;
  out += Heading("虚拟货币管理：");
  out += MenuPair(Link("usergmdj.asp", "购买道具"), Link("gmhb.asp", "购买货币"));
  out += MenuPair(Link("user_qr.asp", "支付确认"), Link("djzh.asp", "道具转换"));
  // The shop link is written out by hand because Link() has no target attribute. The name is taken
  // from the row, not from the cookie, and encoded as a query value, so characters such as &
  // cannot split the address. It needs the current row that the Eof test above checks for.
  out += MenuPair(Link("usersdeditzl.asp", "管理商铺"),
                  "<a href=\"sdindex.asp?username=" + UrlEncode(page.Rs("username").Text()) +
                      "\" target=\"_blank\">浏览商铺</a>");
  out += MenuPair(Link("gbook.asp?ts=1", "我要投诉"), Link("userout.asp", "安全退出"));
  out += kEmptyRow;
  out += "        <tr>\r\n          <td colspan=\"2\" height=\"5\"></td>\r\n        </tr>\r\n"
         "      </table></td>\r\n"
         "  </tr>\r\n"
         "  <tr>\r\n    <td><img src=\"image/min.gif\" width=\"186\" height=\"52\"></td>\r\n  </tr>\r\n"
         "  <tr>\r\n    <td height=\"5\"></td>\r\n  </tr>\r\n"
         "  <tr>\r\n    <td>\r\n";
  out += ToolsBox();
  out += "    </td>\r\n"
         "  </tr>\r\n"
         "</table>\r\n"
         "</body>\r\n"
         "</html>\r\n";
  page.Response.Write(out);
}

}  // namespace fragment

namespace {

// Runs the same fragment a host page calls, so the check and the markup cannot differ between the
// two uses.
class Class181 : public Page {
 public:
  using Page::Page;
  void AspClassInit() override { fragment::userleft(*this); }
};

}  // namespace

TARVENIX_PAGE("userleft", Class181);

}  // namespace tarvenix
