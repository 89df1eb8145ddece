// The self-close of the small popup windows: a body tag whose load closes
// the window after a delay, so the visitor reads the message first.
#pragma once

#include <string>
#include <string_view>

namespace tarvenix {

class Page;

// `<body onLoad="setTimeout(window.close, 1000)">` and CR LF; `handler` is
// the attribute as the page spells it ("onLoad" or "onload").
std::string WindowCloseLine(int milliseconds, std::string_view handler = "onLoad");

namespace fragment {

// The procedure `cl`: writes the close line; a failure to write is logged
// under "cl" and the page goes on.
void cl(Page& page, int milliseconds, std::string_view handler = "onLoad");

}  // namespace fragment
}  // namespace tarvenix
