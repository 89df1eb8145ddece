// The include page `admin/conn`: the administration pages' connection.
#include <string>

#include "admin/admin_fragments.h"
#include "includes/connection_fragments.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace fragment::admin {

// Must run before anything that uses page.conn, as the pages here do by calling it first. The
// path, the connection and the connection text stay on the page afterwards.
void conn(Page& page) {
  page.db = std::string(kAdminDatabasePath);
  page.conn = Connection();
  page.connstr = std::string(kOdbcConnectionText) + page.Server.MapPath(page.db);
  page.conn.Open(page.connstr);
}

// The qualifier is needed: a bare closedb(page) here would find this function itself and recurse.
void closedb(Page& page) { fragment::closedb(page); }

}  // namespace fragment::admin

namespace {

class Class18 : public Page {
 public:
  using Page::Page;
  void AspClassInit() override { fragment::admin::conn(*this); }
  void closedb() { fragment::admin::closedb(*this); }
};

}  // namespace

TARVENIX_PAGE("admin/conn", Class18);

}  // namespace tarvenix
