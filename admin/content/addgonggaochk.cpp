// The page `admin/addgonggaochk`: stores a new site announcement.
#include "admin/content/gonggao_pages.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

class Class5 : public admin_content::GonggaoAddPage {
 public:
  explicit Class5(HostObjects& host) : GonggaoAddPage(host, admin_content::Announcements()) {}
};

}  // namespace

TARVENIX_PAGE("admin/addgonggaochk", Class5);

}  // namespace tarvenix
