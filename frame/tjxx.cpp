// The page `tjxx`: a script that makes the visitor's browser report the page
// view to the statistics application under WebStat/, naming this site's
// host as the referer and the visitor's screen size.
#include <string>

#include "frame/fragments.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace fragment {

void tjxx(Page& page) {
  const std::string refer = LCase(page.Request.ServerVariables("SERVER_NAME"));
  // A query value, inside a quoted attribute, inside a script string.
  const std::string referer = ScriptStringEncode(HtmlEncode(UrlEncode(refer)));
  std::string out = "<br>\r\n<script language=\"JavaScript\">\r\n";
  out += "document.write(\"<a href=\\\"WebStat/index.asp\\\" target=\\\"_blank\\\">\");\r\n";
  out += "document.write(\"<img src=\\\"WebStat/count.asp?Referer=" + referer +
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
