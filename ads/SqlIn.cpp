// The include page `ads/SqlIn`: the site's request guard over the module's
// path to the database, turning away and storing its rows as the site's
// does. Unlike the site's copy it answers nothing of its own when its
// connection cannot be opened: that fails the page (logged).
#include <string>

#include "ads/ads_fragments.h"
#include "includes/client_address.h"
#include "includes/connection_fragments.h"
#include "includes/request_guard.h"
#include "platform/settings/installation.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace fragment::ads {

void SqlIn(Page& page) {
  page.killSqlconn = Connection();
  page.killSqlconn.Open(std::string(kJetConnectionText) + page.Server.MapPath(kGuardDatabasePath));

  // The site's guard's bounds and address: one log, bounded the same for
  // both folders.
  const std::string Sqlin_IP = ClientAddress(page.Request);
  if (auto hit = FindGuardHit(page.Request.QueryString(), page.Request.QueryItems())) TurnAway(page, *hit, Sqlin_IP);

  const Variant locked = page.killSqlconn.Scalar(
      "SELECT 1 FROM SqlIn WHERE Sqlin_IP = ? AND Kill_ip <> 0 LIMIT 1", {Sqlin_IP});
  if (!locked.IsBlank()) {
    page.Response.Write(GuardLockText(Installation().Get("GuardContactQQ")));
    page.Response.End();
  }
}

}  // namespace fragment::ads

namespace {

class Class104 : public Page {
 public:
  using Page::Page;
  void AspClassInit() override { fragment::ads::SqlIn(*this); }
};

}  // namespace

TARVENIX_PAGE("ads/SqlIn", Class104);

}  // namespace tarvenix
