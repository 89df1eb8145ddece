// The check the directory's pages apply to the site addresses visitors and
// administrators store.
#pragma once

#include <string_view>

namespace tarvenix::directory {

// An address the directory links to: it begins with http:// or https://
// in any letter case. javascript:, data: and the like never are.
bool IsWebAddress(std::string_view address);

}  // namespace tarvenix::directory
