// The announcement window's own text-to-HTML step for an item's text: the
// angle brackets as entities, carriage returns dropped, a blank line as a
// paragraph break and any other line break as <BR>. Ampersands and quotes
// pass as typed, so an entity the administrator wrote reaches the browser.
#pragma once

#include <string>
#include <string_view>

namespace tarvenix::guestbook {

std::string ShortHtmlEncode(std::string_view text);

}  // namespace tarvenix::guestbook
