// The page `admin/diqu_2editdel`: deletes one city; its notices stay.
#include "admin/content/child_pages.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

class Class31 : public admin_content::ChildDeletePage {
 public:
  explicit Class31(HostObjects& host) : ChildDeletePage(host, admin_content::Regions()) {}
};

}  // namespace

TARVENIX_PAGE("admin/diqu_2editdel", Class31);

}  // namespace tarvenix
