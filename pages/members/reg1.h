// The step-2 registration form, shared by the step-1 check `regchk` (which
// fills in the accepted name and password) and the page `reg1` (empty).
#pragma once

#include <string_view>

namespace tarvenix {

class Page;

namespace fragment {

// Writes the whole step-2 document. The password is the initial value of
// the masked field only; the caller marks its answer as not to be stored.
void reg1(Page& page, std::string_view username, std::string_view password);

}  // namespace fragment
}  // namespace tarvenix
