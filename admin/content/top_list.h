// The list of one two-level tree (categories or regions): every top row
// with its children folded in below it, the add form for a top row, and the
// add and delete of a top row (`dick` = the top table's name, or "del").
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "admin/content/two_level.h"
#include "runtime/page.h"

namespace tarvenix::admin_content {

class TopListPage : public Page {
 public:
  TopListPage(HostObjects& host, const TwoLevelTree& tree) : Page(host), tree_(tree) {}
  void AspClassInit() override;

 protected:
  void add();
  void del();
  void closedb();

 private:
  void WriteList();
  void WriteChildren(int64_t parent);
  // The category's notices go with their favourites and replies inside the
  // caller's transaction; returns the picture files to remove afterwards.
  std::vector<std::string> DeleteNoticesOf(int64_t category);
  void deltu(const std::string& picture);

  const TwoLevelTree& tree_;
  std::string dick, id;
};

}  // namespace tarvenix::admin_content
