// The page `admin/user_edithbchk`: stores the points and currency posted by the
// balance form.
#include "admin/admin_fragments.h"
#include "admin/members/counter_editor.h"
#include "admin/members/member_admin.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

class Class71 : public Page {
 public:
  using Page::Page;
  void AspClassInit() override { admin_members::SaveCounters(*this, admin_members::BalanceEditor()); }
  void closedb() { fragment::admin::closedb(*this); }
  void cl() { admin_members::cl(*this); }
};

}  // namespace

TARVENIX_PAGE("admin/user_edithbchk", Class71);

}  // namespace tarvenix
