// The include page `ads/conn`: the module's connection, then its guard.
#include <string>

#include "ads/ads_fragments.h"
#include "includes/connection_fragments.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace fragment::ads {

void conn(Page& page) {
  page.db = std::string(kDBName);
  page.conn = Connection();
  page.connstr = std::string(kJetConnectionText) + page.Server.MapPath(kDBName);
  page.conn.Open(page.connstr);
  SqlIn(page);
}

}  // namespace fragment::ads

namespace {

class Class97 : public Page {
 public:
  using Page::Page;
  void AspClassInit() override { fragment::ads::conn(*this); }
};

}  // namespace

TARVENIX_PAGE("ads/conn", Class97);

}  // namespace tarvenix
