/*
 * Holds the checks and closing steps of the mail popups; a refusal writes its message and ends the
 * response, so the caller's later lines do not run.
 */
#include "pages/shop/popup_pages.h"

#include "includes/decimal_id.h"
#include "includes/login_offer.h"
#include "includes/login_state.h"
#include "includes/window_close.h"
#include "runtime/page.h"

namespace tarvenix::shop {

void cl(Page& page) { fragment::cl(page, 2000, "onload"); }

// The && order keeps the database out of it until the fields are filled and the signature has
// passed.
void PopupLoginCheck(Page& page) {
  const MemberLoginState state = ReadMemberLoginState(page.Request);
  bool member = !state.username.empty() && !state.domain.empty() && !state.id.empty() &&
                VerifyMemberLoginState(state, page.Request.Cookies(kMemberCookie, kSignatureKey));
  if (member) {
    Recordset rs;
    rs.Open("select id from [user] where username = ?", page.conn, adOpenForwardOnly, adLockReadOnly,
            {state.username});
    member = !rs.Eof();
    rs.Close();
  }
  if (member) return;
  page.Response.Write(NotLoggedInWithLoginLink());
  page.Response.End();
}

void RefuseParameter(Page& page) {
  page.Response.Write(kBadParameterText);
  cl(page);
  page.Response.End();
}

// Eighteen digits at most, so that the number fits a signed 64-bit integer, whose largest value
// has nineteen.
bool IsMemberNumber(std::string_view id) { return ReadDecimalId(id, {.most_digits = 18}).has_value(); }

}  // namespace tarvenix::shop
