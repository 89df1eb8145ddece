// What the small popup windows of the notice detail page share: the login
// check, the id check, the one-line answers and the self-closing line `cl`.
//
// A popup never redirects: it shows a form, or one "<li>" line followed by
// the `cl` line, whose script closes the window after the page's delay.
#pragma once

#include <string>
#include <string_view>

namespace tarvenix {
class Page;
}

namespace tarvenix::popup {

inline constexpr std::string_view kNotLoggedIn = "<li>你还没有登陆！";
inline constexpr std::string_view kBadParameter = "<li>参数错误！";

// Whether the request carries a member login state with its three keys
// filled and a signature that matches them. The host name is not
// compared: the popups take a login made under any name of the site.
bool HasPopupLogin(const Page& page);

// The reply, mail and favourite popups, which a visitor opens from the notice: unless
// HasPopupLogin holds, the not-logged-in line with a link to the login page
// (includes/login_offer.h), then the end of the answer.
void LoginOfferCheck(Page& page);

// A popup that is about to change something refuses a request sent from
// another site's page as it refuses a visitor who is not logged in.
void RefuseCrossSite(Page& page, int delay_ms);

// The trimmed request value `id`, when it is a canonical id; otherwise
// `message`, `cl` and the end of the answer.
std::string PopupIdCheck(Page& page, std::string_view message, int delay_ms);

// `message` (with "<br>" first when `line_break`), `cl`, the end of the
// answer.
[[noreturn]] void EndWith(Page& page, std::string_view message, int delay_ms, bool line_break = false);

}  // namespace tarvenix::popup
