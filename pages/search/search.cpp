// The page `search`: the approved notices of one notice type, as the
// headers' type links ask for them; a keyword and categories narrow it when
// a request carries them.
#include "pages/search/search_page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

const search::SearchPageKind kTypeSearch{
    .address = "search.asp",
    .page_size = 25,
    .pager_keys = {search::SearchKey::kLeixing},
    .blank_first_line = false,
    .lower_case_title_tags = true,
    .body_margin_rule = false,
    .body_tag = "<BODY leftMargin=0 topMargin=0>",
    .left_cell_height = "62",
};

class Class164 : public search::SearchPage {
 public:
  explicit Class164(HostObjects& host) : SearchPage(host, kTypeSearch) {}
};

}  // namespace

TARVENIX_PAGE("search", Class164);

}  // namespace tarvenix
