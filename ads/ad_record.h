// One advertisement as the script pages read it, and the view they count.
#pragma once

#include <string_view>

#include "platform/text/variant.h"

namespace tarvenix {

class Connection;

// The stored id and the columns the script builder needs; all empty when no row was found.
struct AdRecord {
  bool found = false;
  Variant ADID, ADType, ADSrc, ADWidth, ADHeight, ADAlt, ADViews, ADHits, ADStopViews, ADStopHits, ADStopDate;
};

// Reads the first row whose ADID equals `adid` (letter case ignored) and
// counts one view on it from the visitor `client_key`, once a window
// (ad_counts.h). The record holds the counts as they were before this
// view, those not yet stored included, so the stop limits hold at once.
AdRecord CountAdView(Connection& conn, std::string_view adid, std::string_view client_key);

}  // namespace tarvenix
