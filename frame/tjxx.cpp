// The page `tjxx`: a script that makes the visitor's browser report the page
// view to the statistics application (in the folder the installation names,
// e.g. WebStat/), naming this site's host as the referer and the visitor's
// screen size. The application is not part of the site: while no folder is
// named the page asks the browser for nothing.
#include <string>

#include "frame/fragments.h"
#include "platform/settings/installation.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace fragment {

void tjxx(Page& page) {
  const std::string& folder = Installation().Get("StatisticsApplicationFolder");
  if (folder.empty()) {
    page.Response.Write("<br>\r\n");
    return;
  }
  // Inside a quoted attribute inside a script string.
  const std::string application = ScriptStringEncode(HtmlEncode(folder));
  const std::string refer = LCase(page.Request.ServerVariables("SERVER_NAME"));
  // A query value, inside a quoted attribute, inside a script string.
  const std::string referer = ScriptStringEncode(HtmlEncode(UrlEncode(refer)));
  std::string out = "<br>\r\n<script language=\"JavaScript\">\r\n";
  out += "document.write(\"<a href=\\\"" + application + "index.asp\\\" target=\\\"_blank\\\">\");\r\n";
  out += "document.write(\"<img src=\\\"" + application + "count.asp?Referer=" + referer +
         "&amp;Width=\"+escape(screen.width)+\"&amp;Height=\"+escape(screen.height)+\"\\\" width=\\\"1\\\" "
         "height=\\\"1\\\" border=\\\"0\\\">\");\r\n";
  out += "document.write(\"</a>\");\r\n";
  out += "</script>\r\n";
  page.Response.Write(out);
}

}  // namespace fragment

namespace {

class Class167 : public Page {
 public:
  using Page::Page;
  void AspClassInit() override { fragment::tjxx(*this); }
};

}  // namespace

TARVENIX_PAGE("tjxx", Class167);

}  // namespace tarvenix
