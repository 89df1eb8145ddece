// The page `admin/editgonggao`: the editor of one item, returning to the
// announcements.
#include "admin/content/gonggao_pages.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

class Class35 : public admin_content::GonggaoEditPage {
 public:
  explicit Class35(HostObjects& host) : GonggaoEditPage(host, admin_content::Announcements()) {}
};

}  // namespace

TARVENIX_PAGE("admin/editgonggao", Class35);

}  // namespace tarvenix
