// The page `admin/index`: the administration frame, the menu on the left,
// a bar that hides and shows it, and the work frame `main`. The bar's arrow
// is a plain character (its old symbol font is on no system of today):
// pointing left while the menu shows, right while it is hidden.
#include <string>

#include "admin/admin_fragments.h"
#include "includes/settings_loaders.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

constexpr std::string_view kHeadStart =
    "<html>\r\n"
    "<head>\r\n"
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\r\n"
    "<title>";

constexpr std::string_view kHeadEndAndBody =
    "--后台管理系统</title>\r\n"
    "<script language=\"JavaScript\">\r\n"
    "function switchBar() {\r\n"
    "  var point = document.getElementById(\"switchPoint\");\r\n"
    "  var menu = document.getElementById(\"leftFrame\");\r\n"
    "  if (menu.style.display != \"none\") {\r\n"
    "    point.innerHTML = \"\\u25B6\";\r\n"
    "    menu.style.display = \"none\";\r\n"
    "  } else {\r\n"
    "    point.innerHTML = \"\\u25C0\";\r\n"
    "    menu.style.display = \"\";\r\n"
    "  }\r\n"
    "}\r\n"
    "</script>\r\n"
    "<style type=\"text/css\">\r\n"
    ".navPoint {font-size: 12px; color: #FFFFFF; cursor: pointer;}\r\n"
    "</style>\r\n"
    "<link href=\"Style.css\" rel=\"stylesheet\" type=\"text/css\">\r\n"
    "</head>\r\n"
    "<body style=\"margin: 0; overflow: hidden;\" scroll=\"no\">\r\n"
    "<table width=\"100%\" height=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">\r\n"
    "  <tr>\r\n"
    "    <td id=\"leftFrame\" name=\"leftFrame\" align=\"center\" valign=\"middle\" nowrap>"
    "<iframe id=\"carnoc\" name=\"carnoc\" src=\"left.asp\" width=\"185\" height=\"100%\" frameborder=\"0\" "
    "scrolling=\"yes\"></iframe></td>\r\n"
    "    <td style=\"width: 9pt\" bgcolor=\"#6D6FAA\">"
    "<table height=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">"
    "<tr><td valign=\"middle\" title=\"打开/关闭全屏\" onclick=\"switchBar()\" "
    "style=\"color: #FFFFFF; font-size: 9pt; cursor: default;\">"
    "<br><br><br><br><br><span id=\"switchPoint\" class=\"navPoint\" title=\"打开/关闭全屏\">&#9664;</span><br>"
    "屏幕设换<p></p><p></p><p></p></td></tr></table></td>\r\n"
    "    <td width=\"100%\"><iframe id=\"main\" name=\"main\" src=\"right.asp\" width=\"100%\" height=\"100%\" "
    "frameborder=\"0\" scrolling=\"yes\"></iframe></td>\r\n"
    "  </tr>\r\n"
    "</table>\r\n"
    "</body>\r\n"
    "</html>\r\n";

class Class50 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::admin::conn(*this);
    fragment::admin::cookies(*this);
    fragment::config(*this);
    Response.Write(kHeadStart);
    Response.Write(HtmlEncode(settings.title));
    Response.Write(kHeadEndAndBody);
  }

  void closedb() { fragment::admin::closedb(*this); }
};

}  // namespace

TARVENIX_PAGE("admin/index", Class50);

}  // namespace tarvenix
