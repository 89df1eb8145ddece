// The two reply popups, `xinxi_hf` and its older form `xinxi_hf1`: the same
// checks and the same reply store, each with a form of its own.
#pragma once

#include <string>
#include <string_view>

#include "runtime/page.h"

namespace tarvenix::replies {

// A reply window closes itself one second after its answer.
inline constexpr int kReplyDelay = 1000;

class ReplyPopup : public Page {
 public:
  using Page::Page;

  // The id check, the login check, then the store (`dick=chk`, letter case
  // counting) or the form.
  void AspClassInit() override;

  // Stores the posted reply in `hf` and counts it in the notice's `hfcs`,
  // both or neither; a failure is logged under "dick" and the window shows
  // nothing. A reply within ReplySeconds of the last one of the member, the
  // address or the session is refused with the too-fast line, as a notice
  // posted too fast is.
  void dick();
  void cl();
  void closedb();

 protected:
  // The form posting back with "?id=<id>&dick=chk".
  virtual void WriteForm() = 0;

  std::string id;
};

}  // namespace tarvenix::replies
