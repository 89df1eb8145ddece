// The page `admin/addgonggaochk`: stores a new site announcement.
#include "admin/content/gonggao_pages.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

class Class2 : public admin_content::GonggaoAddPage {
 public:
  explicit Class2(HostObjects& host) : GonggaoAddPage(host, admin_content::Announcements()) {}
};

}  // namespace

TARVENIX_PAGE("admin/addgonggaochk", Class2);

}  // namespace tarvenix
