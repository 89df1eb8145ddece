// The page `admin/diqu_2edit`: the edit popup of a city.
#include "admin/content/child_pages.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

class Class32 : public admin_content::ChildEditPage {
 public:
  explicit Class32(HostObjects& host) : ChildEditPage(host, admin_content::Regions()) {}
};

}  // namespace

TARVENIX_PAGE("admin/diqu_2edit", Class32);

}  // namespace tarvenix
