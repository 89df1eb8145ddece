// Texts that stay the same from answer to answer (the markup of the frame,
// the fixed parts of a page) go out in a GBK form made once per thread,
// instead of being converted again for every answer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "platform/host/response.h"
#include "platform/settings/installation.h"

namespace tarvenix {

// Writes `utf8`, the same bytes as Response::Write. Meant for constants:
// the GBK form is kept per thread by the text's address and checked
// against the text itself, so a changed text at a reused address is
// converted again.
void WriteConstant(Response& out, std::string_view utf8);

// A block made from constants and installation settings alone: made and
// converted on a thread's first use and again after the settings change.
// One per block and thread: `thread_local FixedBlock block;`.
class FixedBlock {
 public:
  template <class Make>
  void Write(Response& out, Make&& make) {
    const uint64_t now = InstallationSettings::Generation();
    if (generation_ != now) {
      Keep(make());
      generation_ = now;
    }
    out.BinaryWrite(gbk_);
  }
  // The same for a block that also shows a few values (the site's title,
  // say), which `values` names: made again when they change too.
  template <class Make>
  void Write(Response& out, std::string_view values, Make&& make) {
    const uint64_t now = InstallationSettings::Generation();
    if (generation_ != now || values != values_) {
      Keep(make());
      values_.assign(values);
      generation_ = now;
    }
    out.BinaryWrite(gbk_);
  }

 private:
  void Keep(std::string_view utf8);

  uint64_t generation_ = 0;  // none made yet
  std::string values_;
  std::string gbk_;
};

}  // namespace tarvenix
