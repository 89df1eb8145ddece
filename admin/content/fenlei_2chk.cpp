// The page `admin/fenlei_2chk`: stores a new sub-category.
#include "admin/content/child_pages.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

class Class42 : public admin_content::ChildAddPage {
 public:
  explicit Class42(HostObjects& host) : ChildAddPage(host, admin_content::Categories()) {}
};

}  // namespace

TARVENIX_PAGE("admin/fenlei_2chk", Class42);

}  // namespace tarvenix
