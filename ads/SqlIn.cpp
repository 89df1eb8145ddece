// The include page `ads/SqlIn`: the site's request guard over the module's
// path to the database. Unlike the site's copy it answers nothing of its
// own when its connection cannot be opened: that fails the page (logged).
#include <string>

#include "ads/ads_fragments.h"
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

  const std::string Sqlin_IP = page.Request.ServerVariables("REMOTE_ADDR");
  if (auto hit = FindGuardHit(page.Request.QueryString(), page.Request.QueryItems())) {
    const std::string page_address = page.Request.ServerVariables("URL");
    page.killSqlconn.Execute(
        "INSERT INTO SqlIn (Sqlin_IP, SqlIn_Web, SqlIn_FS, SqlIn_CS, SqlIn_SJ) VALUES (?, ?, ?, ?, ?)",
        {Sqlin_IP, page_address, "GET", hit->key, hit->value});
    page.killSqlconn.Close();
    page.killSqlconn = Connection();
    page.Response.Write(GuardRefusalText(*hit, Sqlin_IP, page_address, Now().Text()));
    page.Response.End();
  }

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
