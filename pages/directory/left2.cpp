// The page `left2`: the directory's link panels alone, without the football
// lists and the advertisement slots. No page writes or links to it.
#include <string>

#include "pages/directory/left_panels.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

class Class142 : public Page {
 public:
  using Page::Page;
  void AspClassInit() override {
    static const std::string document = directory::ColumnDocument(/*full=*/false);
    Response.Write(document);
  }
};

}  // namespace

TARVENIX_PAGE("left2", Class142);

}  // namespace tarvenix
