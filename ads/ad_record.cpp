#include "ads/ad_record.h"

#include "platform/db/connection.h"
#include "platform/db/recordset.h"

namespace tarvenix {

AdRecord CountAdView(Connection& conn, std::string_view adid) {
  AdRecord ad;
  Connection::Transaction transaction(conn);
  Recordset rs;
  rs.Open(
      "SELECT id, ADID, ADType, ADSrc, ADWidth, ADHeight, ADAlt, ADViews, ADHits, ADStopViews, ADStopHits, ADStopDate "
      "FROM ad WHERE ADID = ? ORDER BY id LIMIT 1",
      conn, adOpenKeyset, adLockReadOnly, {std::string(adid)});
  if (!rs.Eof()) {
    ad.found = true;
    ad.ADID = rs("ADID");
    ad.ADType = rs("ADType");
    ad.ADSrc = rs("ADSrc");
    ad.ADWidth = rs("ADWidth");
    ad.ADHeight = rs("ADHeight");
    ad.ADAlt = rs("ADAlt");
    ad.ADViews = rs("ADViews");
    ad.ADHits = rs("ADHits");
    ad.ADStopViews = rs("ADStopViews");
    ad.ADStopHits = rs("ADStopHits");
    ad.ADStopDate = rs("ADStopDate");
    conn.Execute("UPDATE ad SET ADViews = ADViews + 1 WHERE id = ?", {rs("id")});
  }
  rs.Close();
  transaction.Commit();
  return ad;
}

}  // namespace tarvenix
