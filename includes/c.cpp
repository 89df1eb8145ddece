// The page `c`: the referer check. Only the host part right after the first
// seven characters ("http://") is compared with the server name.
#include <string>

#include "includes/member_checks.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace fragment {

void c(Page& page) {
  const std::string server_v1 = page.Request.ServerVariables("HTTP_REFERER");
  const std::string server_v2 = page.Request.ServerVariables("SERVER_NAME");
  if (Mid(server_v1, 8, Len(server_v2)) != server_v2) {
    page.Response.Write(
        "<br><br><center><table border=1 cellpadding=20 bordercolor=black bgcolor=#EEEEEE width=450>");
    page.Response.Write("<tr><td style='font:9pt Verdana'>");
    page.Response.Write(kRefererRefusalMessage);
    page.Response.Write("</td></tr></table></center>");
    page.Response.End();
  }
}

}  // namespace fragment

namespace {

class Class110 : public Page {
 public:
  using Page::Page;
  void AspClassInit() override { fragment::c(*this); }
};

}  // namespace

TARVENIX_PAGE("c", Class110);

}  // namespace tarvenix
