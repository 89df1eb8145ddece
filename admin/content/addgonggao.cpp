// The page `admin/addgonggao`: the entry form of a site announcement.
#include "admin/content/gonggao_pages.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

class Class4 : public admin_content::GonggaoFormPage {
 public:
  explicit Class4(HostObjects& host) : GonggaoFormPage(host, admin_content::Announcements()) {}
};

}  // namespace

TARVENIX_PAGE("admin/addgonggao", Class4);

}  // namespace tarvenix
