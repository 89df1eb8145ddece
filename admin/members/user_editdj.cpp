// The page `admin/user_editdj`: the popup form with a member's four prop
// stocks.
#include "admin/admin_fragments.h"
#include "admin/members/counter_editor.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

class Class66 : public Page {
 public:
  using Page::Page;
  void AspClassInit() override { admin_members::WriteCounterForm(*this, admin_members::PropEditor()); }
  void closedb() { fragment::admin::closedb(*this); }
};

}  // namespace

TARVENIX_PAGE("admin/user_editdj", Class66);

}  // namespace tarvenix
