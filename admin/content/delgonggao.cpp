// The page `admin/delgonggao`: deletes one item and returns to the announcements.
#include "admin/content/gonggao_pages.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

class Class22 : public admin_content::GonggaoDeletePage {
 public:
  explicit Class22(HostObjects& host) : GonggaoDeletePage(host, admin_content::Announcements()) {}
};

}  // namespace

TARVENIX_PAGE("admin/delgonggao", Class22);

}  // namespace tarvenix
