// The page `admin/delxinxi`: deletes one notice row by its id, and nothing
// that belongs to it (its replies, favourites and picture stay).
#include "admin/admin_fragments.h"
#include "admin/notices/row_deletion.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

class Class27 : public Page {
 public:
  using Page::Page;
  void AspClassInit() override { admin_notices::DeleteOneRow(*this, "xinxi", "信息删除成功!"); }

 private:
  void closedb() { fragment::admin::closedb(*this); }
};

}  // namespace

TARVENIX_PAGE("admin/delxinxi", Class27);

}  // namespace tarvenix
