// The page `admin/diqu_2`: the entry form of a city.
#include "admin/content/child_pages.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

class Class30 : public admin_content::ChildFormPage {
 public:
  explicit Class30(HostObjects& host) : ChildFormPage(host, admin_content::Regions()) {}
};

}  // namespace

TARVENIX_PAGE("admin/diqu_2", Class30);

}  // namespace tarvenix
