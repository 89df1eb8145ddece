// The page `admin/addnews`: the entry form of an industry-news item.
#include "admin/content/gonggao_pages.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

class Class3 : public admin_content::GonggaoFormPage {
 public:
  explicit Class3(HostObjects& host) : GonggaoFormPage(host, admin_content::News()) {}
};

}  // namespace

TARVENIX_PAGE("admin/addnews", Class3);

}  // namespace tarvenix
