// The page `admin/delnews`: deletes one item and returns to the industry news.
#include "admin/content/gonggao_pages.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

class Class25 : public admin_content::GonggaoDeletePage {
 public:
  explicit Class25(HostObjects& host) : GonggaoDeletePage(host, admin_content::News()) {}
};

}  // namespace

TARVENIX_PAGE("admin/delnews", Class25);

}  // namespace tarvenix
