// The page `admin/fenlei_2`: the entry form of a sub-category.
#include "admin/content/child_pages.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

class Class41 : public admin_content::ChildFormPage {
 public:
  explicit Class41(HostObjects& host) : ChildFormPage(host, admin_content::Categories()) {}
};

}  // namespace

TARVENIX_PAGE("admin/fenlei_2", Class41);

}  // namespace tarvenix
