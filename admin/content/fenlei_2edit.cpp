// The page `admin/fenlei_2edit`: the edit popup of a sub-category.
#include "admin/content/child_pages.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

class Class43 : public admin_content::ChildEditPage {
 public:
  explicit Class43(HostObjects& host) : ChildEditPage(host, admin_content::Categories()) {}
};

}  // namespace

TARVENIX_PAGE("admin/fenlei_2edit", Class43);

}  // namespace tarvenix
