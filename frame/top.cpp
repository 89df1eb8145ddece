// The page `top`: the main header of the home page, the login page and the
// category overview. Requested on its own it has no connection, so its
// settings load fails at once and the answer is empty.
#include "frame/fragments.h"
#include "frame/header_blocks.h"
#include "includes/settings_loaders.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace fragment {

void top(Page& page) {
  config(page);
  frame::WriteDocumentHead(page, frame::kMainStyleSheet);
  frame::WriteMemberBox(page);
  frame::WriteNavigationBlock(page);
  frame::WriteAdvertisementRow(page);
  frame::WriteSearchBar(page);
  frame::WriteClosing(page);
}

}  // namespace fragment

namespace {

class Class168 : public Page {
 public:
  using Page::Page;
  void AspClassInit() override { fragment::top(*this); }
};

}  // namespace

TARVENIX_PAGE("top", Class168);

}  // namespace tarvenix
