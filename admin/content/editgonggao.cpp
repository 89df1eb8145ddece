// The page `admin/editgonggao`: the editor of one item, returning to the
// announcements.
#include "admin/content/gonggao_pages.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

class Class36 : public admin_content::GonggaoEditPage {
 public:
  explicit Class36(HostObjects& host) : GonggaoEditPage(host, admin_content::Announcements()) {}
};

}  // namespace

TARVENIX_PAGE("admin/editgonggao", Class36);

}  // namespace tarvenix
