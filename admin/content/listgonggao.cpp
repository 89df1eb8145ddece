// The page `admin/listgonggao`: every site announcement, oldest first.
#include "admin/content/gonggao_pages.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

class Class55 : public admin_content::GonggaoListPage {
 public:
  explicit Class55(HostObjects& host) : GonggaoListPage(host, admin_content::Announcements()) {}
};

}  // namespace

TARVENIX_PAGE("admin/listgonggao", Class55);

}  // namespace tarvenix
