// The page `admin/addgonggao`: the entry form of a site announcement.
#include "admin/content/gonggao_pages.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

class class1 : public admin_content::GonggaoFormPage {
 public:
  explicit class1(HostObjects& host) : GonggaoFormPage(host, admin_content::Announcements()) {}
};

}  // namespace

TARVENIX_PAGE("admin/addgonggao", class1);

}  // namespace tarvenix
