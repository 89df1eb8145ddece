// The page `admin/diquedit`: the popup that renames a province.
#include "admin/content/top_edit.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

class Class33 : public admin_content::TopEditPage {
 public:
  explicit Class33(HostObjects& host) : TopEditPage(host, admin_content::Regions()) {}
};

}  // namespace

TARVENIX_PAGE("admin/diquedit", Class33);

}  // namespace tarvenix
