// The page `admin/diqu_2editdel`: deletes one city; its notices stay.
#include "admin/content/child_pages.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

class Class34 : public admin_content::ChildDeletePage {
 public:
  explicit Class34(HostObjects& host) : ChildDeletePage(host, admin_content::Regions()) {}
};

}  // namespace

TARVENIX_PAGE("admin/diqu_2editdel", Class34);

}  // namespace tarvenix
