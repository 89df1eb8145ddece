// The page `mdb`: names the database file for the administration's
// maintenance fragment, which opens it itself.
#include <string>

#include "includes/connection_fragments.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace fragment {

void mdb(Page& page) { page.mdb = std::string(kDatabaseSitePath); }

}  // namespace fragment

namespace {

class Class148 : public Page {
 public:
  using Page::Page;
  void AspClassInit() override { fragment::mdb(*this); }
};

}  // namespace

TARVENIX_PAGE("mdb", Class148);

}  // namespace tarvenix
