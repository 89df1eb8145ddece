// The page `admin/diqu_2chk`: stores a new city.
#include "admin/content/child_pages.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

class Class28 : public admin_content::ChildAddPage {
 public:
  explicit Class28(HostObjects& host) : ChildAddPage(host, admin_content::Regions()) {}
};

}  // namespace

TARVENIX_PAGE("admin/diqu_2chk", Class28);

}  // namespace tarvenix
