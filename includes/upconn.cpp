// The page `upconn`: the page connection of `conn` without the request
// guard. A database that cannot be opened is a failure of the page body.
#include <string>

#include "includes/connection_fragments.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace fragment {

void upconn(Page& page) {
  page.startime = Timer();
  page.db = std::string(kDatabaseSitePath);
  page.conn = Connection();
  page.connstr = std::string(kJetConnectionText) + page.Server.MapPath(page.db);
  page.conn.Open(page.connstr);
}

}  // namespace fragment

namespace {

class Class173 : public Page {
 public:
  using Page::Page;
  void AspClassInit() override { fragment::upconn(*this); }
  void closedb() { fragment::closedb(*this); }
};

}  // namespace

TARVENIX_PAGE("upconn", Class173);

}  // namespace tarvenix
