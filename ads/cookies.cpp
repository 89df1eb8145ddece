// The include page `ads/cookies`: the administrator login check of the
// administration area, sending a refused request into that area's login.
#include "admin/admin_fragments.h"
#include "ads/ads_fragments.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace fragment::ads {

void cookies(Page& page) { fragment::admin::cookies(page, kAdminLoginPage); }

}  // namespace fragment::ads

namespace {

class Class98 : public Page {
 public:
  using Page::Page;
  void AspClassInit() override { fragment::ads::cookies(*this); }
};

}  // namespace

TARVENIX_PAGE("ads/cookies", Class98);

}  // namespace tarvenix
