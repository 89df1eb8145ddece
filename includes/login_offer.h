// What a popup answers a visitor who is not logged in: the message in the
// site's 12 px text and a way on, a link that opens the login page in the
// window that opened the popup (and closes the popup), or in the popup
// itself when that window is gone. The popup stays open for the visitor to
// choose; it does not close itself.
#pragma once

#include <string>

namespace tarvenix {

// "<br>", the not-logged-in line and its login link.
std::string NotLoggedInWithLoginLink();

}  // namespace tarvenix
