// The include page `admin/conn1`: the connection of the web directory's
// administration pages, opened without the request guard.
#include <string>

#include "admin/admin_fragments.h"
#include "admin/directory/directory_fragments.h"
#include "includes/connection_fragments.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace fragment::admin {

void conn1(Page& page) {
  page.conn = Connection();
  page.dbpath = page.Server.MapPath(kAdminDatabasePath);
  page.conn.Open(std::string(kOdbcConnectionText) + page.dbpath);
}

}  // namespace fragment::admin

namespace {

class Class19 : public Page {
 public:
  using Page::Page;
  void AspClassInit() override { fragment::admin::conn1(*this); }
};

}  // namespace

TARVENIX_PAGE("admin/conn1", Class19);

}  // namespace tarvenix
