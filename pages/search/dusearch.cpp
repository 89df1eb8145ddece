// The page `dusearch`: the approved notices of one province and city,
// narrowed by keyword, categories and type. Reached from the headers' town
// links and from the region search form every search page carries.
#include "pages/search/search_page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

const search::SearchPageKind kRegionSearch{
    .address = "dusearch.asp",
    .page_size = 30,
    .by_region = true,
    .pager_keys = {search::SearchKey::kSheng, search::SearchKey::kShi, search::SearchKey::kClass1,
                   search::SearchKey::kClass2, search::SearchKey::kLeixing, search::SearchKey::kKey},
};

class Class118 : public search::SearchPage {
 public:
  explicit Class118(HostObjects& host) : SearchPage(host, kRegionSearch) {}
};

}  // namespace

TARVENIX_PAGE("dusearch", Class118);

}  // namespace tarvenix
