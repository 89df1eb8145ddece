// The include page `admin/jsconn`: the connection of the newest-notices
// script generator, and its two text functions.
#include <string>

#include "admin/jsconn.h"
#include "includes/connection_fragments.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace fragment::admin {

// Fills the caller's own variables and leaves page.conn alone. Despite the names, dsnstr is the
// connection and dsnstr1 its text. Rs is only created here; the caller opens it on dsnstr.
void jsconn(Page& page, JsConnVariables& vars) {
  vars.db = std::string(kDatabaseSitePathFromAdmin);
  vars.dsnstr = Connection();
  vars.dsnstr1 = std::string(kJetConnectionText) + page.Server.MapPath(vars.db);
  vars.dsnstr.Open(vars.dsnstr1);
  vars.Rs = Recordset();
  page.Response.Write("\r\n");
}

// The angle brackets go first, since the line-break step adds a real <br> that must survive. So "a
// <b>" with a CRLF after it becomes "a&nbsp;&lt;b&gt;&nbsp;<br>". A lone LF stays as it is, and
// Null throws.
std::string htmlCode(Page& page, const Variant& content) {
  return page.Procedure("htmlCode", [&] {
    if (content.IsNull()) throw ScriptError("无效使用 Null");
    std::string text = content.Text();
    text = Replace(text, "<", "&lt;");
    text = Replace(text, ">", "&gt;");
    text = Replace(text, "\r\n", "&nbsp;<br>");
    text = Replace(text, " ", "&nbsp;");
    return Replace(text, "\"", "&quot;");
  });
}

// Changes double quotes only, so markup in the content passes through; Null throws as in htmlCode.
std::string code(Page& page, const Variant& content) {
  return page.Procedure("code", [&] {
    if (content.IsNull()) throw ScriptError("无效使用 Null");
    return Replace(content.Text(), "\"", "&quot;");
  });
}

}  // namespace fragment::admin

namespace {

class Class52 : public Page {
 public:
  using Page::Page;
  void AspClassInit() override { fragment::admin::jsconn(*this, vars); }
  std::string htmlCode(const Variant& content) { return fragment::admin::htmlCode(*this, content); }
  std::string code(const Variant& content) { return fragment::admin::code(*this, content); }

 private:
  JsConnVariables vars;
};

}  // namespace

TARVENIX_PAGE("admin/jsconn", Class52);

}  // namespace tarvenix
