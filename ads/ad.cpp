// The page `ads/ad`: the advertisement script that the site's pages embed
// (<script src="ads/ad.asp?adid=...">). A request that finds the
// advertisement counts one view, stopped or not, once a window for each
// visitor address.
#include <string>

#include "ads/ad_record.h"
#include "ads/ad_script.h"
#include "ads/ads_fragments.h"
#include "includes/client_address.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

constexpr std::string_view kNotFoundLine = "document.write('<! -- 没有找到您要浏览的广告 -->');";

class Class94 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::ads::conn(*this);
    Response.Write("\r\n");
    Response.Expires(0);
    ADID = Request.QueryString("ADID");
    HostURL = ModuleAddress(*this);
    const AdRecord ad = CountAdView(conn, ADID, ClientAddressKey(Request));
    if (!ad.found) Response.Write(kNotFoundLine);
    conn.Close();
    conn = Connection();
    Response.Write(AdScript(ad, EffectiveKind(ad, Now()), ADID, HostURL, AdScriptForm::kServed));
  }

  std::string ADID, HostURL;
};

}  // namespace

TARVENIX_PAGE("ads/ad", Class94);

}  // namespace tarvenix
