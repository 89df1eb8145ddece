// The page `admin/right`: the welcome pane of the work frame, the notes for
// the site's administrators.
#include <string>

#include "admin/admin_fragments.h"
#include "includes/settings_loaders.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

constexpr std::string_view kHead =
    "<html>\r\n"
    "<head>\r\n"
    "<title>管理员页面</title>\r\n"
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\r\n"
    "<style type=\"text/css\">\r\n"
    "body {font-size: 9pt; background-color: #dadae9;}\r\n"
    "td {font-size: 9pt;}\r\n"
    ".style2 {color: #FFFFFF; font-weight: bold;}\r\n"
    ".style3 {color: #DB0000;}\r\n"
    "a:link, a:visited, a:hover, a:active {text-decoration: none;}\r\n"
    "</style>\r\n"
    "<base target=\"_self\">\r\n"
    "</head>\r\n"
    "<body text=\"#000000\">\r\n"
    "<table width=\"100%\" border=\"0\" cellspacing=\"1\" cellpadding=\"0\" bgcolor=\"#ADAED6\">\r\n"
    "  <tr>\r\n"
    "    <td height=\"28\" bgcolor=\"#6D6FAA\" class=\"style2\">&nbsp;";

constexpr std::string_view kNotes =
    "管理说明</td>\r\n"
    "  </tr>\r\n"
    "  <tr>\r\n"
    "    <td bgcolor=\"#FFFFFF\"><table width=\"100%\" border=\"0\" cellspacing=\"1\" cellpadding=\"6\" "
    "bgcolor=\"#eeeeee\">\r\n"
    "      <tr bgcolor=\"#FFFFFF\">\r\n"
    "        <td width=\"15%\" bgcolor=\"#FAFAFA\">站　长：</td>\r\n"
    "        <td>拥有所有权限。 第一次使用时请到[<a href=\"admin_add.asp\">管理帐号设置</a>]-[增加一个新的管理员]"
    "之后删除系统默认建立的[admin]管理帐号，注意，不要使用简单的数字或单词作为密码，建议用别人不易猜得到的数字加字符，"
    "且不要有特定意思。以防别猜到密码登录破坏。 </td>\r\n"
    "      </tr>\r\n"
    "      <tr bgcolor=\"#FFFFFF\">\r\n"
    "        <td width=\"15%\" bgcolor=\"#FAFAFA\">使用设置：</td>\r\n"
    "        <td>请不要让其他不了解该系统或是无关的人管理系统，以免破坏数据库，使数据库数据丢失。</td>\r\n"
    "      </tr>\r\n"
    "      <tr bgcolor=\"#FFFFFF\">\r\n"
    "        <td width=\"15%\" bgcolor=\"#FAFAFA\">注意事项：</td>\r\n"
    "        <td>由于系统是采用COOKIE进行管理员验证的，所以每次登陆管理过后，请正常点击[<a href=\"out.asp\" "
    "class=\"style3\">安全退出</a>]，以免黑客从你的COOKIE中获得管理密码！</td>\r\n"
    "      </tr>\r\n"
    "    </table></td>\r\n"
    "  </tr>\r\n"
    "</table>\r\n"
    "<div align=\"center\"><br>\r\n"
    "</div>\r\n"
    "</body>\r\n"
    "</html>\r\n";

class Class62 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::admin::conn(*this);
    fragment::admin::cookies(*this);
    fragment::config(*this);
    Response.Write(kHead);
    Response.Write(HtmlEncode(settings.title));
    Response.Write(kNotes);
  }

  void closedb() { fragment::admin::closedb(*this); }
};

}  // namespace

TARVENIX_PAGE("admin/right", Class62);

}  // namespace tarvenix
