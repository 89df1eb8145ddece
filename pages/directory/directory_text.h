// Checks and escapes the directory's pages apply to what visitors and
// administrators store: category numbers, site addresses and the texts
// written into single-quoted attributes.
#pragma once

#include <string>
#include <string_view>

namespace tarvenix::directory {

// An address the directory links to: it begins with http:// or https://
// in any letter case. javascript:, data: and the like never are.
bool IsWebAddress(std::string_view address);

// HTML-escaped for text and for attribute values in either quote: the
// apostrophe too, which HtmlEncode leaves.
std::string AttributeEncode(std::string_view text);

}  // namespace tarvenix::directory
