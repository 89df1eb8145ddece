// The page `search1`: the approved notices whose title contains the
// visitor's keyword, optionally of one category, sub-category and type.
// Reached from the keyword forms of the headers and of the notice list.
#include "pages/search/search_page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

const search::SearchPageKind kKeywordSearch{
    .address = "search1.asp",
    .page_size = 30,
    .pager_keys = {search::SearchKey::kClass1, search::SearchKey::kClass2, search::SearchKey::kLeixing,
                   search::SearchKey::kKey},
};

class Class165 : public search::SearchPage {
 public:
  explicit Class165(HostObjects& host) : SearchPage(host, kKeywordSearch) {}
};

}  // namespace

TARVENIX_PAGE("search1", Class165);

}  // namespace tarvenix
