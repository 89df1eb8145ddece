// The page `admin/fenlei_2editchk`: saves the edit popup of a sub-category.
#include "admin/content/child_pages.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

class Class44 : public admin_content::ChildEditCheckPage {
 public:
  explicit Class44(HostObjects& host) : ChildEditCheckPage(host, admin_content::Categories()) {}
};

}  // namespace

TARVENIX_PAGE("admin/fenlei_2editchk", Class44);

}  // namespace tarvenix
