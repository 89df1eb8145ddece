// The page `ads/openad`: the click-through of a picture advertisement. It
// counts one click on the advertisement (once a window for each visitor
// address) and sends the browser to its link;
// an unknown id, or an advertisement without a link, goes to the site root.
// The stop rules play no part here.
#include <string>

#include "ads/ad_counts.h"
#include "ads/ads_fragments.h"
#include "includes/client_address.h"
#include "platform/settings/installation.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

class Class103 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::ads::conn(*this);
    Response.Write("\r\n");
    ADID = Request.QueryString("adid");
    bool found = false;
    Rs.Open("SELECT id, ADLink FROM ad WHERE ADID = ? ORDER BY id LIMIT 1", conn, adOpenKeyset, adLockReadOnly,
            {ADID});
    if (!Rs.Eof()) {
      found = true;
      AD_Link = Rs("ADLink").Text();
      CountAdClick(conn.Path(), Rs("id").Integer(), ClientAddressKey(Request));
    }
    Rs.Close();
    if (!found) Response.Write("<font size=2 color=#DB0000>没有找到您要浏览的广告</font>");
    conn.Close();
    conn = Connection();
    if (AD_Link.empty()) {
      AD_Link = Installation().Get("SitePublicAddress");
      if (AD_Link.empty()) AD_Link = "http://" + Request.ServerVariables("SERVER_NAME");
    }
    Response.Redirect(AD_Link);
  }

  std::string ADID, AD_Link;
};

}  // namespace

TARVENIX_PAGE("ads/openad", Class103);

}  // namespace tarvenix
