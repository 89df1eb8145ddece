// The IP place lookup GetIPAddressData: a dotted IPv4 address to the place
// text of the address range in table `ip` that holds it. The ranges store
// each address as a*16777216 + b*65536 + c*256 + d - 1, one less than the
// usual 32-bit value, so the lookup numbers addresses the same way.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarvenix {
class Page;
}

namespace tarvenix::browse {

// What a range that holds the address without naming a place, or no range
// at all, gives.
inline constexpr std::string_view kUnknownPlace = "δ&#1450;";

// The number `ip` is looked up by: 0 for an empty text; nothing for fewer
// than three dots or a part that is no number (the fourth part is all the
// text after the third dot). Parts are rounded to whole numbers, half to
// even; a part outside -32768..32767 throws ScriptError.
std::optional<int64_t> AddressNumber(std::string_view ip);

// The page procedure GetIPAddressData(IP) over the page's open `conn`: the
// range's country followed by its city, kUnknownPlace, or no value for a
// malformed address, a range whose two texts are both missing, or a
// failure (logged as "\page:GetIPAddressData  ...").
std::optional<std::string> GetIPAddressData(Page& page, std::string_view IP);

}  // namespace tarvenix::browse
