#include "ads/ad_record.h"

#include "ads/ad_counts.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"

namespace tarvenix {

AdRecord CountAdView(Connection& conn, std::string_view adid, std::string_view client_key) {
  AdRecord ad;
  PendingCounts& views = AdViewCounts(conn.Path());
  PendingCounts& hits = AdHitCounts(conn.Path());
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
    const int64_t id = rs("id").Integer();
    const bool counted = FirstAdCount(AdCount::kView, client_key, id);
    if (counted) views.Add(id);
    ad.ADViews = static_cast<long long>(views.Shown(conn, id, rs("ADViews").Integer()) - (counted ? 1 : 0));
    ad.ADHits = static_cast<long long>(hits.Shown(conn, id, rs("ADHits").Integer()));
    ad.ADStopViews = rs("ADStopViews");
    ad.ADStopHits = rs("ADStopHits");
    ad.ADStopDate = rs("ADStopDate");
  }
  rs.Close();
  return ad;
}

}  // namespace tarvenix
