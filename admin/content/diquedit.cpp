// The page `admin/diquedit`: the popup that renames a province.
#include "admin/content/top_edit.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

class DiqueditPage : public admin_content::TopEditPage {
 public:
  explicit DiqueditPage(HostObjects& host) : TopEditPage(host, admin_content::Regions()) {}
};

}  // namespace

TARVENIX_PAGE("admin/diquedit", DiqueditPage);

}  // namespace tarvenix
