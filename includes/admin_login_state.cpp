/*
 * Ties an administrator's signed cookie to the server's session and to the account table. Login
 * writes both halves, and the check accepts a request only when cookie, session and table agree.
 * Logout changes only the session half, which is enough to make the check fail although the
 * cookie's signature still verifies.
 */
#include "includes/admin_login_state.h"

#include "includes/connection_fragments.h"
#include "includes/signed_values.h"
#include "platform/settings/installation.h"
#include "runtime/page.h"

namespace tarvenix {
namespace {

// Signed with every administrator state and never with a member's.
constexpr std::string_view kPurpose = "tarvenix administrator login";

// COLLATE BINARY makes letter case count, so a row Admin does not answer for a cookie that says
// admin.
bool AccountExists(Connection& conn, std::string_view administrator) {
  // The cookie holds the name exactly as stored.
  return conn.Scalar("SELECT COUNT(*) FROM admin WHERE username = ? COLLATE BINARY", {administrator})
             .Integer() > 0;
}

}  // namespace

// The order of the values is part of what is signed. VerifyAdminLoginState must list the same ones
// in the same order, or every login state is refused.
std::string SignAdminLoginState(const AdminLoginState& state, std::string_view secret) {
  return SignValues({kPurpose, state.administrator, state.dick, state.domain}, secret);
}

std::string SignAdminLoginState(const AdminLoginState& state) {
  return SignAdminLoginState(state, Installation().Secret());
}

bool VerifyAdminLoginState(const AdminLoginState& state, std::string_view signature,
                           std::string_view secret) {
  return VerifyValues({kPurpose, state.administrator, state.dick, state.domain}, signature, secret);
}

void WriteAdminLoginState(Page& page, std::string_view administrator) {
  // A session id known before the login (planted or seen) must not carry it.
  page.Session.Renew();
  const AdminLoginState state{std::string(administrator), "1", page.Request.ServerVariables("SERVER_NAME")};
  const std::string signature = SignAdminLoginState(state);
  page.Response.Cookies(kAdminCookie, "administrator", state.administrator);
  page.Response.Cookies(kAdminCookie, "dick", state.dick);
  // Set after Renew, so that the login values belong to the new session id.
  page.Session.Set(kAdminSessionTime, Now());
  page.Session.Set(kAdminSessionName, state.administrator);
  page.Response.Cookies(kAdminCookie, "domain", state.domain);
  page.Response.Cookies(kAdminCookie, "sig", signature);
  page.Response.CookieSameSite(kAdminCookie, "Strict");
}

void EndAdminLoginState(Page& page) {
  // An empty time is what AdminLoginStateValid tests for, so this line alone already ends the
  // state.
  page.Session.Set(kAdminSessionTime, "");
  page.Session.Remove(kAdminSessionName);
}

// The text comparisons and the signature come first, so a request that fails them costs no
// database query.
bool AdminLoginStateValid(Page& page) {
  const AdminLoginState state{page.Request.Cookies(kAdminCookie, "administrator"),
                              page.Request.Cookies(kAdminCookie, "dick"),
                              page.Request.Cookies(kAdminCookie, "domain")};
  const std::string login_time = page.Session.Get(kAdminSessionTime).Text();
  // Exact texts: nothing trimmed, letter case counts.
  if (state.administrator.empty() || state.dick != "1" || login_time.empty() || state.domain.empty())
    return false;
  if (state.domain != page.Request.ServerVariables("SERVER_NAME")) return false;
  // Uses the same installation secret as signing does, so changing that secret ends every existing
  // login state.
  if (!VerifyAdminLoginState(state, page.Request.Cookies(kAdminCookie, "sig"), Installation().Secret()))
    return false;
  // Stops a correctly signed cookie of one account from being used with a session in which another
  // account logged in.
  if (page.Session.Get(kAdminSessionName).Text() != state.administrator) return false;
  if (page.conn.IsOpen()) return AccountExists(page.conn, state.administrator);
  // Opened only when the page has no connection yet; page.conn itself is left untouched.
  Connection own;
  own.Open(std::string(kOdbcConnectionText) + page.Server.MapPath("/" + std::string(kDatabaseSitePath)));
  return AccountExists(own, state.administrator);
}

}  // namespace tarvenix
