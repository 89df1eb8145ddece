// The device cookie of a login form: a browser that has logged in with a
// name gets a long-lived cookie of its own, signed by the server, naming
// that name. Its failed logins for the name are counted apart from
// everyone else's (FailedLogins, with the device's key), so a flood of
// wrong passwords from other browsers and addresses, which refuses every
// unknown browser for the name, never refuses the owner's right password.
//
// The cookie holds the keys name, nonce (16 random bytes in hex), since
// (the second of issue, Unix time) and sig: lowercase hex HMAC-SHA-256
// with the installation's secret over the length-prefixed purpose tag of
// the form, name, nonce and since. Each form has its own cookie and tag,
// so a member's device cookie never passes at the administrators' login,
// nor a login state for a device cookie. It is valid for LoginDeviceDays
// from its issue and is issued afresh at every successful login.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tarvenix {

class Request;
class Response;

struct LoginDeviceForm {
  std::string_view cookie;
  std::string_view purpose;    // the signature's tag
  std::string_view same_site;  // as the form's login state is sent
};

inline constexpr LoginDeviceForm kMemberLoginDevice{"dickdevice", "member-login-device", "Lax"};
inline constexpr LoginDeviceForm kAdminLoginDevice{"ershoudevice", "admin-login-device", "Strict"};

// The signature of one cookie's values (throws ScriptError for an empty
// secret).
std::string SignLoginDevice(const LoginDeviceForm& form, std::string_view name, std::string_view nonce,
                            std::string_view since, std::string_view secret);

// The device the request's cookie names when it is a valid device cookie
// of `form` for `name` (letter case aside, as the logins match names):
// a key for FailedLogins, "" for an unknown browser.
std::string LoginDeviceOf(const Request& request, const LoginDeviceForm& form, std::string_view name);

// After a successful login as `name` (the name as stored): a new device
// cookie for this browser, replacing any it held.
void IssueLoginDevice(Response& response, const LoginDeviceForm& form, std::string_view name);

}  // namespace tarvenix
