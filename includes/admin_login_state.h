// The administrator login state: the keys administrator, dick ("1") and
// domain of the cookie `ershou`, a fourth key `sig` that only the server can
// compute, and two session values: `admin_dick` (the time of login, empty
// after logout) and `admin_name` (the account that logged in).
//
// sig = lowercase hex HMAC-SHA-256 with the installation's secret over the
// length-prefixed purpose tag, administrator, dick and domain. The tag keeps
// a member's signature from ever passing here, and this one from passing as
// a member's.
//
// The login check writes the state with WriteAdminLoginState; every
// administration page tests it with AdminLoginStateValid (through the
// fragment admin::cookies).
#pragma once

#include <string>
#include <string_view>

namespace tarvenix {

class Page;

inline constexpr std::string_view kAdminCookie = "ershou";
inline constexpr std::string_view kAdminSessionTime = "admin_dick";
inline constexpr std::string_view kAdminSessionName = "admin_name";

struct AdminLoginState {
  std::string administrator;
  std::string dick;
  std::string domain;
};

// The signature of the three keys with `secret` (throws ScriptError for an
// empty secret), and with the installation's secret.
std::string SignAdminLoginState(const AdminLoginState& state, std::string_view secret);
std::string SignAdminLoginState(const AdminLoginState& state);
// Constant-time; false for an empty secret.
bool VerifyAdminLoginState(const AdminLoginState& state, std::string_view signature,
                           std::string_view secret);

// Logs `administrator` (the account name as stored) in: a new session id,
// then the four cookie keys (sent SameSite=Strict) and the two session
// values.
void WriteAdminLoginState(Page& page, std::string_view administrator);

// Ends the state in this session: `admin_dick` becomes empty and the
// account name goes; the cookie stays as it is.
void EndAdminLoginState(Page& page);

// Whether the request carries a valid state: all keys present, dick exactly
// "1", domain exactly the request's SERVER_NAME, the signature right, the
// session's admin_dick not empty and its account name equal to
// `administrator`, and that account still a row of `admin`. Reads the
// account on the page's `conn` when it is open, else on a connection of its
// own. Writes and renews nothing.
bool AdminLoginStateValid(Page& page);

}  // namespace tarvenix
