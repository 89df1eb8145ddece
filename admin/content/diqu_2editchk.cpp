// The page `admin/diqu_2editchk`: saves the edit popup of a city.
#include "admin/content/child_pages.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

class Class33 : public admin_content::ChildEditCheckPage {
 public:
  explicit Class33(HostObjects& host) : ChildEditCheckPage(host, admin_content::Regions()) {}
};

}  // namespace

TARVENIX_PAGE("admin/diqu_2editchk", Class33);

}  // namespace tarvenix
