// What the two mail popups of a shop share: the login check, which takes
// only a signed member login state whose member still exists, and the
// closer `cl`, which shuts the popup two seconds after its message.
#pragma once

#include <string_view>

namespace tarvenix {
class Page;
}

namespace tarvenix::shop {

inline constexpr std::string_view kNotLoggedInText = "<li>你还没有登陆！";
inline constexpr std::string_view kBadParameterText = "<li>参数错误！";

// The procedure cl: the body tag that closes the window after 2000 ms.
void cl(Page& page);

// Answers "你还没有登陆！" with a link to the login page (includes/login_offer.h)
// and ends the page unless the request carries a signed login state of an
// existing member. The host name of the state is not compared.
void PopupLoginCheck(Page& page);

// "<li>参数错误！", the closer, and the end of the page.
[[noreturn]] void RefuseParameter(Page& page);

// Trimmed, then decimal digits only.
bool IsMemberNumber(std::string_view id);

}  // namespace tarvenix::shop
