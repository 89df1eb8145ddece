// The page `admin/fenleiedit`: the popup that renames a top category.
#include "admin/content/top_edit.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

class Class39 : public admin_content::TopEditPage {
 public:
  explicit Class39(HostObjects& host) : TopEditPage(host, admin_content::Categories()) {}
};

}  // namespace

TARVENIX_PAGE("admin/fenleiedit", Class39);

}  // namespace tarvenix
