// The include page `admin/md5`: carries the 16-hex MD5 of the administration
// pages; by itself it does nothing.
#include "includes/md5.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

class Class59 : public Page {
 public:
  using Page::Page;
  void AspClassInit() override {}
  std::string MD5(const Variant& sMessage) { return fragment::MD5(*this, sMessage); }
};

}  // namespace

TARVENIX_PAGE("admin/md5", Class59);

}  // namespace tarvenix
