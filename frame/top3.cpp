// The page `top3`: the header of the notice detail page. The detail page
// loads the settings before it and writes its own title after it, so this
// header has no settings load and only the end of a document head.
#include "frame/fragments.h"
#include "frame/header_blocks.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace fragment {

void top3(Page& page) {
  frame::WriteReducedHead(page);
  frame::WriteMemberBox(page);
  frame::WriteNavigationBlock(page);
  frame::WriteAdvertisementRow(page);
  frame::WriteSearchBar(page);
  frame::WriteClosing(page);
}

}  // namespace fragment

namespace {

class Class171 : public Page {
 public:
  using Page::Page;
  void AspClassInit() override { fragment::top3(*this); }
};

}  // namespace

TARVENIX_PAGE("top3", Class171);

}  // namespace tarvenix
