// The page `admin/diqu_2chk`: stores a new city.
#include "admin/content/child_pages.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

class Class31 : public admin_content::ChildAddPage {
 public:
  explicit Class31(HostObjects& host) : ChildAddPage(host, admin_content::Regions()) {}
};

}  // namespace

TARVENIX_PAGE("admin/diqu_2chk", Class31);

}  // namespace tarvenix
