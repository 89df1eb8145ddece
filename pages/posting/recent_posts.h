// When each member last stored a notice, kept in the server: the repeat-post
// rule holds for a member who drops the session cookie.
#pragma once

#include <string_view>

#include "platform/text/variant.h"

namespace tarvenix {

// The time `member` last stored a notice (letter case aside); blank when
// none is known.
Variant LastPostOf(std::string_view member);
void RecordPost(std::string_view member, const Variant& when);
// Forgets every time (tests).
void ForgetRecentPosts();

}  // namespace tarvenix
