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
// the form, name, nonce, since and the digest of the account's row as it
// was at issue (its id and stored password value, see AccountDigest). Each
// form has its own cookie and tag, so a member's device cookie never
// passes at the administrators' login, nor a login state for a device
// cookie. It is valid for LoginDeviceDays from its issue and is issued
// afresh at every successful login. A change of the password (or an
// account deleted and made again) changes the digest, so every cookie
// issued before it is an unknown browser's from then on: someone who once
// knew the password keeps no count of their own past its change.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tarvenix {

class Connection;
class Request;
class Response;

struct LoginDeviceForm {
  std::string_view cookie;
  std::string_view purpose;    // the signature's tag
  std::string_view same_site;  // as the form's login state is sent
  std::string_view accounts;   // the table of the form's accounts
};

inline constexpr LoginDeviceForm kMemberLoginDevice{"dickdevice", "member-login-device", "Lax", "[user]"};
inline constexpr LoginDeviceForm kAdminLoginDevice{"ershoudevice", "admin-login-device", "Strict", "admin"};

// The digest of the account row of `name` (letter case aside) as `conn`
// reads it now: 16 hex digits of the SHA-256 of its id and stored password
// value; "" when there is no such row or it holds no password.
std::string AccountDigest(Connection& conn, const LoginDeviceForm& form, std::string_view name);

// The signature of one cookie's values (throws ScriptError for an empty
// secret).
std::string SignLoginDevice(const LoginDeviceForm& form, std::string_view name, std::string_view nonce,
                            std::string_view since, std::string_view account_digest, std::string_view secret);

// The device the request's cookie names when it is a valid device cookie
// of `form` for `name` (letter case aside, as the logins match names),
// signed for the account's row as `conn` reads it now: a key for
// FailedLogins, "" for an unknown browser.
std::string LoginDeviceOf(const Request& request, const LoginDeviceForm& form, std::string_view name,
                          Connection& conn);

// After a successful login as `name` (the name as stored), and after any
// write the login made to the row (a password hashed anew): a new device
// cookie for this browser, replacing any it held, signed for the row as
// `conn` reads it. Nothing when the row is gone.
void IssueLoginDevice(Response& response, const LoginDeviceForm& form, std::string_view name, Connection& conn);

}  // namespace tarvenix
