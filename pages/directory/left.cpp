// The page `left`: the directory's narrow column of fixed links. It reads
// nothing, so its document is built once and written as it stands.
#include <string>

#include "pages/directory/columns.h"
#include "pages/directory/left_panels.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {

namespace directory {

const std::string& LeftColumn() {
  static const std::string document = ColumnDocument(/*full=*/true);
  return document;
}

}  // namespace directory

namespace fragment {

void left(Page& page) { page.Response.Write(directory::LeftColumn()); }

}  // namespace fragment

namespace {

class Class141 : public Page {
 public:
  using Page::Page;
  void AspClassInit() override { fragment::left(*this); }
};

}  // namespace

TARVENIX_PAGE("left", Class141);

}  // namespace tarvenix
