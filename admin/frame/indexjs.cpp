// The page `admin/indexjs`: writes indexjs.js at the site root, a script
// with the ten newest approved notices as table rows, and shows how to embed
// it.
#include <string>

#include "admin/admin_fragments.h"
#include "admin/jsconn.h"
#include "includes/request_origin.h"
#include "platform/fs/file_system.h"
#include "platform/settings/installation.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

// Said on the page itself: the menu opens this page, and an alert at every
// opening would stand in the administrator's way.
constexpr std::string_view kDone = "<p class=\"style2\">JS调用文件生成成功!</p>\r\n";

// What a run that no page of ours started is told (opened on its own, from
// an address typed or kept, or from another site's page), after the
// refusal: how to start one that writes.
constexpr std::string_view kOpenFromTheMenu =
    "请从管理菜单的“调用最新信息”打开本页，或点击<a href=\"indexjs.asp\">生成JS调用文件</a>。";

constexpr std::string_view kHelp =
    "<link href=\"Style.css\" rel=\"stylesheet\" type=\"text/css\">\r\n"
    "<style type=\"text/css\">\r\n"
    ".style1 {color: #FFFFFF; font-weight: bold;}\r\n"
    ".style2 {color: #B00000;}\r\n"
    "</style>\r\n"
    "<table width=\"100%\" border=\"1\" cellpadding=\"4\" cellspacing=\"0\" bordercolor=\"#ADAED6\" "
    "style=\"border-collapse: collapse\">\r\n"
    "  <tr><td height=\"25\" bgcolor=\"#6D6FAA\"><span class=\"style1\" style=\"font-size: 9pt\">"
    "首页代码调用说明</span></td></tr>\r\n"
    "  <tr><td bgcolor=\"#FFFFFF\"><table width=\"98%\" border=\"0\" align=\"center\" cellpadding=\"4\" "
    "cellspacing=\"0\"><tr><td>\r\n"
    "    <p>生成的JS是跟目录下的indexjs.js文件，直接使用下面代码调用：</p>\r\n"
    "    <p class=\"style2\">比如程序位于/ershou下，那么调用代码就是：</p>\r\n"
    "    <p class=\"style2\"><textarea name=\"textarea\" cols=\"88\" rows=\"6\">&lt;!--代码开始--&gt;\r\n"
    "&lt;SCRIPT language=JavaScript src=&quot;ershou/indexjs.js&quot; type=text/JavaScript&gt;&lt;/SCRIPT&gt;\r\n"
    "&lt;!--代码结束--&gt;</textarea></p>\r\n"
    "    <p>JS的生成需要FSO支持，文件中每条信息的链接都以安装设置 SitePublicAddress 为网址开头，"
    "请确认它是本站自己的访问地址。</p>\r\n"
    "  </td></tr></table></td></tr>\r\n"
    "</table>\r\n";

// For the single-quoted string of document.write: HTML first, then the
// script string's own escapes.
std::string Encoded(const Variant& value) {
  std::string text = HtmlEncode(Trim(value.IsNull() ? std::string() : value.Text()));
  text = Replace(text, "\\", "\\\\");
  text = Replace(text, "'", "\\'");
  text = Replace(text, "\r", "\\r");
  return Replace(text, "\n", "\\n");
}

// The site's public address without its final "/".
std::string BaseAddress() {
  std::string base = Installation().Get("SitePublicAddress");
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base;
}

class Class51 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::admin::jsconn(*this, vars);
    fragment::admin::cookies(*this);
    // The file is written only from the menu or the page's own link.
    if (IsCrossSiteAdminRequest(Request)) {
      Response.Write("<p class=\"style2\">" + std::string(kForeignAdminRequestRefused) + std::string(kOpenFromTheMenu) +
                     "</p>\r\n");
      Response.Write(kHelp);
      Response.End();
    }

    javastr1 = "document.write('";
    sql = "SELECT id, biaoti FROM xinxi WHERE yz = 1 ORDER BY fbsj DESC LIMIT 10";
    vars.Rs.Open(sql, vars.dsnstr, adOpenForwardOnly, adLockReadOnly);
    const std::string base = Encoded(BaseAddress());
    while (!vars.Rs.Eof()) {
      javastr1 += "<tr><td width=\"300\" height=\"20\">·<a href=\"" + base + "/xinfo.asp?dick=" +
                  Encoded(vars.Rs("id")) + "\" target=\"_blank\" class=\"toplist\">" + Encoded(vars.Rs("biaoti")) +
                  "</a></td></tr>";
      vars.Rs.MoveNext();
    }
    vars.Rs.Close();
    vars.dsnstr.Close();
    javastr1 += "');\r\n";

    // Written beside the target and renamed over it: a reader never sees
    // half a script, and a failure leaves the earlier file.
    const FileSystem fs({Server.SiteRoot()});
    fs.WriteTextFile(Server.MapPath("/indexjs.js"), javastr1);

    Response.Write(kDone);
    Response.Write(kHelp);
    Response.End();
  }

  std::string htmlCode(const Variant& content) { return fragment::admin::htmlCode(*this, content); }
  std::string code(const Variant& content) { return fragment::admin::code(*this, content); }

 private:
  JsConnVariables vars;
  std::string javastr1;
};

}  // namespace

TARVENIX_PAGE("admin/indexjs", Class51);

}  // namespace tarvenix
