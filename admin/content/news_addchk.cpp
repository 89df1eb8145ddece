// The page `admin/news_addchk`: stores a new industry-news item.
#include "admin/content/gonggao_pages.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

class Class60 : public admin_content::GonggaoAddPage {
 public:
  explicit Class60(HostObjects& host) : GonggaoAddPage(host, admin_content::News()) {}
};

}  // namespace

TARVENIX_PAGE("admin/news_addchk", Class60);

}  // namespace tarvenix
