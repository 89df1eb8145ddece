// The page `admin/editnews`: the editor of one item, returning to the industry news.
#include "admin/content/gonggao_pages.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

class Class36 : public admin_content::GonggaoEditPage {
 public:
  explicit Class36(HostObjects& host) : GonggaoEditPage(host, admin_content::News()) {}
};

}  // namespace

TARVENIX_PAGE("admin/editnews", Class36);

}  // namespace tarvenix
