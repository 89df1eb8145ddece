// The text-to-HTML encoder HTMLEncode: stored plain text (a notice's
// description, a reply) shown as HTML with the same words. Angle brackets
// and both quote characters become references, every blank and tab a
// non-breaking space, line breaks become <BR> and paragraph tags. The
// ampersand is left as typed, so a stored reference such as "&nbsp;" shows
// the character it stands for.
//
// This is the encoder of the notice pages (the detail page, the shop home
// page, the administrators' editors); it is not Server.HTMLEncode, which
// every other value written into a page goes through.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/text/variant.h"

namespace tarvenix {
class Page;
}

namespace tarvenix::browse {

// The nine replacements, in order, over a text.
std::string EncodeStoredText(std::string_view text);

// The page procedure HTMLEncode(fString): no value for null (the caller
// writes nothing), else the encoded text of the value. A failure is logged
// as "\page:HTMLEncode  ..." and gives no value.
std::optional<std::string> HTMLEncode(Page& page, const Variant& fString);

}  // namespace tarvenix::browse
