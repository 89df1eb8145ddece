// The page `SqlIn`: the request guard on its own, and the fragment that the
// connection fragments run after the page connection.
#include <string>

#include "includes/client_address.h"
#include "includes/connection_fragments.h"
#include "includes/request_guard.h"
#include "platform/settings/installation.h"
#include "runtime/page.h"
#include "runtime/refused_write.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace fragment {

void SqlIn(Page& page, bool page_connection_opened) {
  page.killSqlconn = Connection();
  const std::string connkillSql = std::string(kJetConnectionText) + page.Server.MapPath(kDatabaseSitePath);
  // Opened a moment after the page connection, on the same text: the file
  // that one found is the guard's too.
  const bool guard_opened = page_connection_opened && connkillSql == page.connstr && page.conn.IsOpen()
                                ? TryOpenBeside(page.killSqlconn, page.conn)
                                : TryOpen(page.killSqlconn, connkillSql);
  if (!guard_opened || !page_connection_opened) {
    page.killSqlconn = Connection();
    page.Response.Write(kConnectionFailedText);
    page.Response.End();
  }

  // Behind a trusted proxy the peer is the proxy: rows and locks name the visitor.
  const std::string Sqlin_IP = ClientAddress(page.Request);
  if (auto hit = FindGuardHit(page.Request.QueryString(), page.Request.QueryItems(), page.guard_free_text_key))
    TurnAway(page, *hit, Sqlin_IP);

  // The page's own connection reads the same file: one read transaction
  // for the request instead of one on each handle.
  Connection& reader =
      page.conn.IsOpen() && page.conn.Path() == page.killSqlconn.Path() ? page.conn : page.killSqlconn;
  const Variant locked = reader.Scalar(
      "SELECT 1 FROM SqlIn WHERE Sqlin_IP = ? AND Kill_ip <> 0 LIMIT 1", {Sqlin_IP});
  if (!locked.IsBlank()) {
    page.Response.Write(GuardLockText(Installation().Get("GuardContactQQ")));
    page.Response.End();
  }
}

}  // namespace fragment

void TurnAway(Page& page, const GuardHit& hit, std::string_view client_address) {
  const std::string page_address = page.Request.ServerVariables("URL");
  if (TakeGuardRecordSlot(ClientAddressKey(page.Request))) {
    WriteOrGoOn(page, [&] {
      page.killSqlconn.Execute(
          "INSERT INTO SqlIn (Sqlin_IP, SqlIn_Web, SqlIn_FS, SqlIn_CS, SqlIn_SJ) VALUES (?, ?, ?, ?, ?)",
          {std::string(client_address), Left(page_address, kGuardStoredValueLength), "GET",
           Left(hit.key, kGuardStoredValueLength), Left(hit.value, kGuardStoredValueLength)});
    });
  }
  page.killSqlconn.Close();
  page.killSqlconn = Connection();
  page.Response.Write(GuardRefusalText(hit, client_address, page_address, Now().Text()));
  page.Response.End();
}

namespace {

class Class166 : public Page {
 public:
  using Page::Page;
  void AspClassInit() override { fragment::SqlIn(*this); }
};

}  // namespace

TARVENIX_PAGE("SqlIn", Class166);

}  // namespace tarvenix
