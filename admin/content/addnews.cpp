// The page `admin/addnews`: the entry form of an industry-news item.
#include "admin/content/gonggao_pages.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

class Class6 : public admin_content::GonggaoFormPage {
 public:
  explicit Class6(HostObjects& host) : GonggaoFormPage(host, admin_content::News()) {}
};

}  // namespace

TARVENIX_PAGE("admin/addnews", Class6);

}  // namespace tarvenix
