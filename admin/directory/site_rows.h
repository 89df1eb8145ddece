// One page of the web directory's sites, oldest first, with the name of each
// site's category ("" when the category is gone).
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/db/recordset.h"

namespace tarvenix {

class Connection;

inline constexpr int64_t kSitesPerPage = 100;

struct SitePage {
  Recordset rows;     // id, title, url, classname
  int64_t page = 1;   // the page shown, 1 .. pages
  int64_t pages = 1;  // never fewer than one
  int64_t total = 0;  // sites in the whole list
};

// `pending_only` narrows the list to the sites waiting for review; `pn` is
// the requested page as the request gave it.
SitePage OpenSitePage(Connection& conn, bool pending_only, std::string_view pn);

}  // namespace tarvenix
