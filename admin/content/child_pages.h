// The pages that add, edit and delete the children of a two-level tree
// (sub-categories under categories, cities under provinces): the entry
// form, its handler, the edit popup with its save, and the deletion.
#pragma once

#include <string>

#include "admin/content/two_level.h"
#include "runtime/page.h"

namespace tarvenix::admin_content {

class TreePage : public Page {
 public:
  TreePage(HostObjects& host, const TwoLevelTree& tree) : Page(host), tree_(tree) {}

 protected:
  void closedb();
  // Writes one option per top row, larger paixu first, marking the one whose
  // id reads as `selected`; false (nothing written) when there is none.
  bool WriteParentOptions(const std::string& selected);

  const TwoLevelTree& tree_;
};

// The entry form of a child, its parent preselected by the query key `id`.
class ChildFormPage : public TreePage {
 public:
  using TreePage::TreePage;
  void AspClassInit() override;
};

// The handler of the entry form: stores a child whose name no child has.
class ChildAddPage : public TreePage {
 public:
  using TreePage::TreePage;
  void AspClassInit() override;
};

// The edit popup of a child, filled from its address.
class ChildEditPage : public TreePage {
 public:
  using TreePage::TreePage;
  void AspClassInit() override;
};

// The save of the edit popup.
class ChildEditCheckPage : public TreePage {
 public:
  using TreePage::TreePage;
  void AspClassInit() override;
};

// Deletes one child; the notices filed under it keep its id.
class ChildDeletePage : public TreePage {
 public:
  using TreePage::TreePage;
  void AspClassInit() override;
};

}  // namespace tarvenix::admin_content
