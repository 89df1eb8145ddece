// The page `admin/fenlei`: every top category with its sub-categories,
// and the add and delete of a top category.
#include "admin/content/top_list.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

class Class39 : public admin_content::TopListPage {
 public:
  explicit Class39(HostObjects& host) : TopListPage(host, admin_content::Categories()) {}
};

}  // namespace

TARVENIX_PAGE("admin/fenlei", Class39);

}  // namespace tarvenix
