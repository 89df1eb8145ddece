// The popup that renames a top row of a two-level tree (a category or a
// province) and changes its sort number; `dick` = "ok" saves the posted
// form.
#pragma once

#include <string>

#include "admin/content/two_level.h"
#include "runtime/page.h"

namespace tarvenix::admin_content {

class TopEditPage : public Page {
 public:
  TopEditPage(HostObjects& host, const TwoLevelTree& tree) : Page(host), tree_(tree) {}
  void AspClassInit() override;

 protected:
  void ok();
  void closedb();

 private:
  const TwoLevelTree& tree_;
  std::string id;
};

}  // namespace tarvenix::admin_content
