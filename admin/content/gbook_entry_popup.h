// The two popups that change one guestbook entry: the question editor
// (gbookedit) and the answer (gbookhf). Both show a one-field form that
// posts back with chk=1, which saves and closes the popup.
#pragma once

#include <string>
#include <string_view>

#include "runtime/page.h"

namespace tarvenix::admin_content {

struct EntryPopup {
  std::string_view columns;  // the columns the popup opens
  std::string_view title, heading, saved;
  bool answer;  // gbookhf: stores the answer, its time and the answered flag
};

class EntryPopupPage : public Page {
 public:
  EntryPopupPage(HostObjects& host, const EntryPopup& popup) : Page(host), popup_(popup) {}
  void AspClassInit() override;

 protected:
  void savehf();
  void closedb();

 private:
  const EntryPopup& popup_;
  std::string id, gbook2;
};

}  // namespace tarvenix::admin_content
