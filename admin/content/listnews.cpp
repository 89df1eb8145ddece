// The page `admin/listnews`: every industry-news item, oldest first.
#include "admin/content/gonggao_pages.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

class Class56 : public admin_content::GonggaoListPage {
 public:
  explicit Class56(HostObjects& host) : GonggaoListPage(host, admin_content::News()) {}
};

}  // namespace

TARVENIX_PAGE("admin/listnews", Class56);

}  // namespace tarvenix
