// The client-side window opener that the headers and the footer define, and
// the buttons of the login boxes that open the registration, password and
// help pages in the one shared popup window "Sample".
#pragma once

#include <string>
#include <string_view>

namespace tarvenix::frame {

// The script block that defines MM_openBrWindow(theURL, winName, features).
extern const std::string_view kOpenWindowScript;

// The image-swap functions (MM_swapImage and its helpers) of the list
// pages' heads.
extern const std::string_view kImageSwapScript;

// The height the login boxes open `reg` at: registration's second step is
// the tallest of its pages (461 px), and its button must show without
// scrolling.
constexpr int kRegistrationPopupHeight = 470;

// The popup's window features at the given height (width 520, at 300/100,
// scroll bars, resizable, no other bars).
std::string PopupFeatures(int height);

// A button that opens `page` ("reg.asp") in the popup and sends no form.
std::string PopupButton(std::string_view label, std::string_view page, int height);

}  // namespace tarvenix::frame
