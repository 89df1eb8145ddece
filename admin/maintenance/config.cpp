// The include page `admin/config`: the maintenance frame alone.
#include "admin/maintenance/maintenance_frame.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

class Class17 : public MaintenancePage {
 public:
  using MaintenancePage::MaintenancePage;
  void AspClassInit() override { BeginMaintenance(false); }
};

}  // namespace

TARVENIX_PAGE("admin/config", Class17);

}  // namespace tarvenix
