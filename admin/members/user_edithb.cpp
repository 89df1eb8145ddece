// The page `admin/user_edithb`: the popup form with a member's points and
// currency.
#include "admin/admin_fragments.h"
#include "admin/members/counter_editor.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

class Class70 : public Page {
 public:
  using Page::Page;
  void AspClassInit() override { admin_members::WriteCounterForm(*this, admin_members::BalanceEditor()); }
  void closedb() { fragment::admin::closedb(*this); }
};

}  // namespace

TARVENIX_PAGE("admin/user_edithb", Class70);

}  // namespace tarvenix
