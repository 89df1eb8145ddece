// The page `admin/fenleiedit`: the popup that renames a top category.
#include "admin/content/top_edit.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

class Class40 : public admin_content::TopEditPage {
 public:
  explicit Class40(HostObjects& host) : TopEditPage(host, admin_content::Categories()) {}
};

}  // namespace

TARVENIX_PAGE("admin/fenleiedit", Class40);

}  // namespace tarvenix
