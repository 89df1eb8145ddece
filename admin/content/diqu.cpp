// The page `admin/diqu`: every province with its cities, and the add and
// delete of a province.
#include "admin/content/top_list.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

class Class29 : public admin_content::TopListPage {
 public:
  explicit Class29(HostObjects& host) : TopListPage(host, admin_content::Regions()) {}
};

}  // namespace

TARVENIX_PAGE("admin/diqu", Class29);

}  // namespace tarvenix
