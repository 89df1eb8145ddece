// The message page: one of 33 numbered messages in a fixed frame (picture,
// the message in red, a link back to the form). It ends nothing; the caller
// decides whether the page stops.
#pragma once

#include <cstdint>
#include <string_view>

namespace tarvenix {

class Page;

// The message of `id`, "" for an id outside 0 to 32.
std::string_view ErrdickMessage(int64_t id);

namespace fragment {

// The procedure errdick(id), in its own procedure frame.
void errdick(Page& page, int64_t id);

}  // namespace fragment
}  // namespace tarvenix
