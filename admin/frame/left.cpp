// The page `admin/left`: the administration menu. Every link opens in the
// frame `main`; the foot shows the site's name and address.
#include <array>
#include <string>

#include "admin/admin_fragments.h"
#include "includes/settings_loaders.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

// Both texts are views, so they must point at storage that outlives the menu, as the string
// literals below do. WriteGroup puts them into the HTML as they stand, so an entry has to be
// written already encoded: an address with two parameters needs "&amp;" between them.
struct MenuEntry {
  std::string_view label;
  std::string_view address;  // relative to the administration folder
};

// The entry arrays differ in length and entries is a bare pointer, so count has to travel with it;
// WriteGroup trusts it as the loop's bound.
struct MenuGroup {
  std::string_view heading;
  std::string_view background;
  const MenuEntry* entries;
  std::size_t count;
};

constexpr MenuEntry kSiteEntries[] = {
    {"网站参数管理", "admintitle.asp?id=1"}, {"邮件系统管理", "adminmail.asp?id=1"},
    {"注册用户管理", "userlist.asp"},        {"发布信息管理", "xinxi.asp"},
    {"行业信息管理", "listnews.asp"},        {"网站公告管理", "listgonggao.asp"},
    {"直接添加用户", "add_user.asp"},        {"留言反馈管理", "gbook.asp"},
    {"在线定单管理", "admin_dd.asp"},        {"信息分类管理", "fenlei.asp"},
    {"地区设置管理", "diqu.asp"},            {"调用最新信息", "indexjs.asp"},
};
constexpr MenuEntry kDirectoryEntries[] = {
    {"类别添加管理", "leibie.asp"}, {"网站添加管理", "detail.asp"}, {"网站审核管理", "wz_verity.asp"}};
constexpr MenuEntry kAdEntries[] = {{"添加广告连接", "../ads/add.asp"},
                                    {"广告连接列表", "../ads/list.asp"},
                                    {"过期广告连接", "../ads/list.asp?action=stop"},
                                    {"调用代码示例", "../ads/code.asp"}};
constexpr MenuEntry kDatabaseEntries[] = {
    {"备份全站数据", "admin_backupdata.asp"}, {"压缩全站数据", "admin_Compressdata.asp"},
    {"还原全站数据", "admin_Redata.asp"},     {"服务信息列表", "admin_server.asp"},
    {"管理帐号设置", "admin_add.asp"},        {"批量数据操作", "admin_sql.asp"},
    {"系统安全设置", "sqladmin.asp"}};

// The order here is the order on the menu. std::size takes each count from its array, so a new
// entry needs no change here. A new group does need the array's 4 raised: a fifth initialiser
// would not compile, while a size larger than the list would leave a group with no heading and no
// entries, still written as an empty block.
constexpr std::array<MenuGroup, 4> kGroups{{
    {"二手系统管理", "#FAFAFA", kSiteEntries, std::size(kSiteEntries)},
    {"网络导航管理", "#FAFAFA", kDirectoryEntries, std::size(kDirectoryEntries)},
    {"广告连接管理", "#FFFFFF", kAdEntries, std::size(kAdEntries)},
    {"数据库及安全", "#FAFAFA", kDatabaseEntries, std::size(kDatabaseEntries)},
}};

// Leaves the body, the div and the outer table open. What follows must therefore be table rows,
// until the last Write of AspClassInit closes all three.
constexpr std::string_view kHead =
    "<html>\r\n"
    "<head>\r\n"
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\r\n"
    "<title>新建网页 1</title>\r\n"
    "<base target=\"main\">\r\n"
    "<link href=\"../css.CSS\" rel=\"stylesheet\" type=\"text/css\">\r\n"
    "<link href=\"Style.css\" rel=\"stylesheet\" type=\"text/css\">\r\n"
    "<style type=\"text/css\">\r\n"
    "body {margin: 0; background-color: #BDBEDE;}\r\n"
    ".style1 {color: #8C0000;}\r\n"
    "</style>\r\n"
    "</head>\r\n"
    "<body>\r\n"
    "<div align=\"center\">\r\n"
    "<table width=\"158\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">\r\n"
    "  <tr><td><img src=\"images/admin_title.gif\" width=\"158\" height=\"38\"></td></tr>\r\n"
    "  <tr><td height=\"25\" background=\"images/title_bg_quit.gif\">&nbsp;&nbsp;"
    "<a href=\"right.asp\" target=\"main\">管理首页</a> | <a href=\"out.asp\" target=\"main\">安全退出</a></td></tr>\r\n";

// Adds three rows to the outer table: the heading, a cell whose inner table has one row per entry,
// and a blank spacer. The block is put together in one string and written once.
void WriteGroup(Page& page, const MenuGroup& group) {
  std::string out;
  out += "  <tr><td height=\"25\" background=\"images/title_bg_show.gif\">&nbsp;&nbsp;<span class=\"style1\">";
  out += group.heading;
  out += "</span></td></tr>\r\n  <tr><td bgcolor=\"";
  out += group.background;
  out += "\"><table width=\"95%\" border=\"0\" align=\"center\" cellspacing=\"0\" cellpadding=\"0\">\r\n";
  for (std::size_t i = 0; i < group.count; ++i) {
    out += "    <tr><td width=\"18\"><img src=\"images/bullet.gif\" width=\"15\" height=\"20\"></td><td><a href=\"";
    out += group.entries[i].address;
    out += "\" target=\"main\">";
    out += group.entries[i].label;
    out += "</a></td></tr>\r\n";
  }
  out += "  </table></td></tr>\r\n  <tr><td>&nbsp;</td></tr>\r\n";
  page.Response.Write(out);
}

class Class53 : public Page {
 public:
  using Page::Page;

  // The login check stands before the first Write because it answers an invalid login with a
  // redirect, which is a matter of response headers and not of page text. config runs before
  // settings.title and settings.web are read for the foot.
  void AspClassInit() override {
    fragment::admin::conn(*this);
    fragment::admin::cookies(*this);
    fragment::config(*this);
    Response.Write(kHead);
    for (const MenuGroup& group : kGroups) WriteGroup(*this, group);
    Response.Write(
        "  <tr><td height=\"25\" background=\"images/admin_left_2.gif\">&nbsp;&nbsp;<span class=\"style1\">"
        "系统版权信息</span></td></tr>\r\n"
        "  <tr><td bgcolor=\"#FAFAFA\">&nbsp;copy：");
    // The title and the web address are settings and not text fixed in this program, so they are
    // encoded, unlike the menu's labels.
    Response.Write(HtmlEncode(settings.title));
    Response.Write("<br>&nbsp;web：");
    Response.Write(HtmlEncode(settings.web));
    Response.Write("</td></tr>\r\n</table>\r\n</div>\r\n<br>\r\n</body>\r\n</html>\r\n");
  }

  void closedb() { fragment::admin::closedb(*this); }
};

}  // namespace

TARVENIX_PAGE("admin/left", Class53);

}  // namespace tarvenix
