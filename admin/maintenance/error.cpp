// The include page `admin/error`: the two boxes, and a body that does
// nothing.
#include "admin/maintenance/maintenance_frame.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

class Class38 : public MaintenancePage {
 public:
  using MaintenancePage::MaintenancePage;
  void AspClassInit() override {}
};

}  // namespace

TARVENIX_PAGE("admin/error", Class38);

}  // namespace tarvenix
