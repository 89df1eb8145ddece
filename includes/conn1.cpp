// The page `conn1`: like `conn`, with the page connection over the ODBC
// text and the file's path kept in `dbpath`.
#include <string>

#include "includes/connection_fragments.h"
#include "includes/request_guard.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace fragment {

void conn1(Page& page) {
  page.conn = Connection();
  page.dbpath = page.Server.MapPath(kDatabaseSitePath);
  const bool opened = TryOpen(page.conn, std::string(kOdbcConnectionText) + page.dbpath);
  SqlIn(page, opened);
}

}  // namespace fragment

namespace {

class Class114 : public Page {
 public:
  using Page::Page;
  void AspClassInit() override { fragment::conn1(*this); }
};

}  // namespace

TARVENIX_PAGE("conn1", Class114);

}  // namespace tarvenix
