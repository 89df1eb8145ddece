// A site whose advertisement table starts empty (the fresh site's
// placeholder slots removed), with a helper that adds one advertisement.
#pragma once

#include <cstdint>
#include <string>

#include "includes/view_flusher.h"
#include "support/admin_login.h"
#include "support/site_fixture.h"

namespace tarvenix::testing {

struct AdRow {
  std::string ADID = "ad1";
  int64_t ADType = 1;
  std::string ADSrc = "http://img.example.cn/a.gif";
  int64_t ADWidth = 468, ADHeight = 60;
  std::string ADLink = "http://shop.example.cn/";
  std::string ADAlt = "好店";
  int64_t ADViews = 0, ADHits = 0, ADStopViews = 0, ADStopHits = 0;
  std::string ADStopDate = "2099-01-01 00:00:00";
  std::string ADNote = "";
};

class AdsTest : public SiteTest {
 protected:
  void SetUp() override {
    SiteTest::SetUp();
    Db().Execute("DELETE FROM ad");
  }

 public:
  int64_t InsertAd(const AdRow& a) {
    Db().Execute(
        "INSERT INTO ad (ADID, ADType, ADSrc, ADWidth, ADHeight, ADLink, ADAlt, ADViews, ADHits, ADStopViews, "
        "ADStopHits, ADStopDate, ADNote) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {a.ADID, a.ADType, a.ADSrc, a.ADWidth, a.ADHeight, a.ADLink, a.ADAlt, a.ADViews, a.ADHits, a.ADStopViews,
         a.ADStopHits, a.ADStopDate, a.ADNote});
    return Db().LastInsertId();
  }
  // The stored counts, once the pending ones are stored.
  int64_t Views(std::string_view adid) {
    StorePendingViews();
    return Scalar("SELECT ADViews FROM ad WHERE ADID = ?", {std::string(adid)}).Integer();
  }
  int64_t Hits(std::string_view adid) {
    StorePendingViews();
    return Scalar("SELECT ADHits FROM ad WHERE ADID = ?", {std::string(adid)}).Integer();
  }
  // A browser holding a valid administrator login.
  Browser Administrator() {
    Browser b = NewBrowser();
    LogInAsAdministrator(b);
    return b;
  }
};

}  // namespace tarvenix::testing
