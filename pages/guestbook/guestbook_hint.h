// The hint a visitor or member finds in the guestbook's text area. The form
// shows it as a placeholder; gbookchk takes it out of a posted text, for a
// form that still holds it as content (a page kept from before, an old
// browser).
#pragma once

#include <string_view>

namespace tarvenix::guestbook {

inline constexpr std::string_view kHint = "有什么问题可以直接在此发布留言信息！";

}  // namespace tarvenix::guestbook
