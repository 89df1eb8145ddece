// The page `conn`: the page connection over the Jet text, then the request
// guard on a second connection.
#include <string>

#include "includes/connection_fragments.h"
#include "includes/request_guard.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {

bool TryOpen(Connection& connection, std::string_view text) {
  try {
    connection.Open(text);
    return true;
  } catch (const std::exception&) {
    // The guard reports a connection that failed, with its own fixed text.
    return false;
  }
}

bool TryOpenBeside(Connection& connection, const Connection& opened) {
  try {
    connection.OpenBeside(opened);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

namespace fragment {

void conn(Page& page) {
  page.startime = Timer();
  page.db = std::string(kDatabaseSitePath);
  page.conn = Connection();
  page.connstr = std::string(kJetConnectionText) + page.Server.MapPath(page.db);
  const bool opened = TryOpen(page.conn, page.connstr);
  SqlIn(page, opened);
}

void closedb(Page& page) {
  page.Procedure("closedb", [&] {
    page.conn.Close();
    page.conn = Connection();
  });
}

}  // namespace fragment

namespace {

class Class113 : public Page {
 public:
  using Page::Page;
  void AspClassInit() override { fragment::conn(*this); }
  void closedb() { fragment::closedb(*this); }
};

}  // namespace

TARVENIX_PAGE("conn", Class113);

}  // namespace tarvenix
