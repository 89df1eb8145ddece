// The page `download`: the web directory's page for other site owners: its
// link code, a search toolbar, the whole directory as an archive and a
// contact, inside the public header and the directory's own footer.
#include <string>

#include "frame/fragments.h"
#include "includes/fragments.h"
#include "pages/directory/site_data.h"
#include "platform/text/encode.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

constexpr std::string_view kHead =
    "<html>\r\n<head>\r\n"
    "<meta http-equiv=\"Content-Language\" content=\"zh-cn\">\r\n"
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\r\n"
    "<link href=\"style.css\" rel=\"stylesheet\" type=\"text/css\">\r\n"
    "<title>647网址导航--本站下载</title>\r\n"
    "<base target=\"_blank\">\r\n"
    "<style type=\"text/css\">\r\n<!--\r\n"
    ".style1 {color: #444444}\r\n"
    ".style5 {color: #444444; font-weight: bold}\r\n"
    ".text {line-height: 150%}\r\n"
    "-->\r\n</style>\r\n"
    "</head>\r\n"
    "<body background=\"images/bg1.gif\" leftmargin=\"0\" topmargin=\"0\" marginwidth=\"0\" marginheight=\"0\">\r\n";

std::string Link(std::string_view href, std::string_view text) {
  return "<a href=\"" + HtmlEncode(href) + "\"><font color=\"#D72B00\">" + std::string(text) + "</font></a>";
}

std::string Content() {
  using namespace directory;
  std::string out =
      "<table width=\"775\" border=\"0\" align=\"center\" cellpadding=\"0\" cellspacing=\"0\" "
      "bgcolor=\"#FFFFFF\">\r\n  <tr>\r\n    <td align=\"center\">\r\n"
      "      <table width=\"700\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\" bgcolor=\"#F4F4F4\">\r\n"
      "        <tr><td colspan=\"2\" height=\"6\"></td></tr>\r\n"
      "        <tr>\r\n          <td><b><font color=\"#424242\">647网址导航：</font><a href=\"index_www.asp\" "
      "target=\"_self\">首页</a> ＞ 本站下载</b></td>\r\n"
      "          <td align=\"right\"><b><a href=\"index_www.asp\" target=\"_self\">返回首页</a></b></td>\r\n"
      "        </tr>\r\n"
      "        <tr><td colspan=\"2\" height=\"6\"></td></tr>\r\n"
      "      </table>\r\n"
      "      <table width=\"700\" border=\"1\" cellpadding=\"3\" cellspacing=\"0\" bordercolorlight=\"#DDDDDD\" "
      "bordercolordark=\"#FFFFFF\" bgcolor=\"#F4F4F4\">\r\n"
      "        <tr><td colspan=\"2\">让自己的网站内容更加丰富多彩，功能完善，现在你可以选择加入以下代码：</td></tr>\r\n"
      "        <tr>\r\n          <td width=\"51%\" rowspan=\"3\" class=\"text\"><ul>\r\n"
      "            <li>获取【647网址导航】" +
      Link("add.asp", "链接代码") + "</li>\r\n            <li>免费下载" + Link(kToolbarPage, "IE搜索伴侣") +
      "（搜索变得更简单，更方便！）</li>\r\n"
      "            <li>获取免费新闻代码 （每日热点新闻，实时更新！）</li>\r\n          </ul></td>\r\n"
      "          <td width=\"49%\" class=\"text\">" +
      Link(kWholeSiteArchive, "【647网址导航】整站下载") +
      "，立即拥有同样最新最全面的网址资料</td>\r\n        </tr>\r\n"
      "        <tr><td width=\"49%\" class=\"text\">" +
      Link(kEarlierEdition, HtmlEncode(kEarlierEditionLabel)) +
      "</td></tr>\r\n"
      "        <tr><td width=\"49%\" class=\"text\">"
      "提醒：如果您的网站打算增加一个网址频道，并且需要添加自己的版权信息，请与我们联系，我们将免费为您提供！"
      "联系邮箱：" +
      Link("mailto:" + std::string(kContactMailbox), HtmlEncode(kContactMailbox)) +
      "邮件中请附您的网站网址、网址频道网址及联系方式等，谢谢！</td></tr>\r\n"
      "      </table>\r\n"
      "    </td>\r\n  </tr>\r\n</table>\r\n"
      "<table width=\"775\" border=\"0\" align=\"center\" cellpadding=\"0\" cellspacing=\"0\"><tr><td></td></tr>"
      "</table>\r\n";
  return out;
}

std::string Footer() {
  using namespace directory;
  const std::string home = ScriptStringEncode(kDirectoryHome);
  std::string out =
      "<table width=\"775\" border=\"1\" align=\"center\" cellpadding=\"3\" cellspacing=\"0\" "
      "bordercolor=\"#DDDDDD\" style=\"border-collapse: collapse; border-bottom: 1px solid #DDDDDD\">\r\n"
      "  <tr><td align=\"center\" bgcolor=\"#F4F4F4\">"
      "<a href=\"javascript:window.external.AddFavorite('" +
      home +
      "','647网址导航');\" target=\"_self\">将 [647网址导航] 添加到收藏夹</a> "
      "<a href=\"#\" target=\"_self\" onclick=\"this.style.behavior='url(#default#homepage)';this.setHomePage('" +
      home + "');return false;\">每次上网自动访问 [647网址导航]</a></td></tr>\r\n";
  out += "  <tr><td align=\"center\" bgcolor=\"#F4F4F4\">";
  static constexpr std::string_view kLabels[7] = {"关于本站", "联系我们", "广告服务", "新站登录",
                                                  "免责声明", "友情链接", "请您留言"};
  std::size_t page = 0;
  for (int n = 0; n < 7; ++n) {
    if (n > 0) out += " | ";
    const std::string href = n == 3 ? std::string("add.asp") : HtmlEncode(kFooterPages[page++]);
    out += "<a href=\"" + href + "\">" + std::string(kLabels[n]) + "</a>";
  }
  out += "</td></tr>\r\n";
  out += "  <tr><td align=\"center\" bgcolor=\"#F4F4F4\">" + HtmlEncode(kOperatorNotice) + "</td></tr>\r\n";
  out += "</table>\r\n";
  return out;
}

class Class117 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    Response.Write(kHead);
    fragment::conn(*this);
    fragment::TOP1(*this);
    static const std::string content = Content() + Footer();
    Response.Write(content);
    Response.Write("</body>\r\n</html>\r\n");
    fragment::closedb(*this);
  }
};

}  // namespace

TARVENIX_PAGE("download", Class117);

}  // namespace tarvenix
