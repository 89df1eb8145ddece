// The page `admin/fenlei_2editdel`: deletes one sub-category; its notices stay.
#include "admin/content/child_pages.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

class Class45 : public admin_content::ChildDeletePage {
 public:
  explicit Class45(HostObjects& host) : ChildDeletePage(host, admin_content::Categories()) {}
};

}  // namespace

TARVENIX_PAGE("admin/fenlei_2editdel", Class45);

}  // namespace tarvenix
