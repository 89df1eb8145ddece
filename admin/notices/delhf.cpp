// The page `admin/delhf`: deletes one reply by its id.
#include "admin/admin_fragments.h"
#include "admin/notices/row_deletion.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

class Class24 : public Page {
 public:
  using Page::Page;
  void AspClassInit() override { admin_notices::DeleteOneRow(*this, "hf", "所有回复删除成功!"); }

 private:
  void closedb() { fragment::admin::closedb(*this); }
};

}  // namespace

TARVENIX_PAGE("admin/delhf", Class24);

}  // namespace tarvenix
