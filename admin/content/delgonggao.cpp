// The page `admin/delgonggao`: deletes one item and returns to the announcements.
#include "admin/content/gonggao_pages.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

class Class23 : public admin_content::GonggaoDeletePage {
 public:
  explicit Class23(HostObjects& host) : GonggaoDeletePage(host, admin_content::Announcements()) {}
};

}  // namespace

TARVENIX_PAGE("admin/delgonggao", Class23);

}  // namespace tarvenix
