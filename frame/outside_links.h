// Addresses outside the site come from installation settings. Where one is
// not set, a script or picture that would load from it is left out, and a
// link keeps its text but leads nowhere (href="#").
#pragma once

#include <string>
#include <string_view>

namespace tarvenix::frame {

// The setting's address escaped for a double-quoted href, or "#" when empty.
std::string OutsideHref(std::string_view setting);

// <script ... src="address"></script> for the setting's address, or "" when
// it is empty.
std::string OutsideScriptTag(std::string_view setting);

}  // namespace tarvenix::frame
