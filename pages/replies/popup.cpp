/*
 * Holds the checks a popup runs before its own work. A check that fails writes its line and ends
 * the answer, so a caller simply goes on after the call and needs no result to test.
 */
#include "pages/replies/popup.h"

#include "includes/login_offer.h"
#include "includes/login_state.h"
#include "includes/request_origin.h"
#include "includes/decimal_id.h"
#include "includes/window_close.h"
#include "runtime/page.h"

namespace tarvenix::popup {

bool HasPopupLogin(const Page& page) {
  const MemberLoginState state = ReadMemberLoginState(page.Request);
  // An empty key settles the matter before the signature is looked at.
  if (state.username.empty() || state.domain.empty() || state.id.empty()) return false;
  return HasSignedMemberLoginState(page.Request);
}

void EndWith(Page& page, std::string_view message, int delay_ms, bool line_break) {
  if (line_break) page.Response.Write("<br>");
  page.Response.Write(message);
  fragment::cl(page, delay_ms);
  page.Response.End();
}

void LoginOfferCheck(Page& page) {
  if (HasPopupLogin(page)) return;
  page.Response.Write(NotLoggedInWithLoginLink());
  page.Response.End();
}

void RefuseCrossSite(Page& page, int delay_ms) {
  if (IsCrossSiteRequest(page.Request)) EndWith(page, kNotLoggedIn, delay_ms, true);
}

std::string PopupIdCheck(Page& page, std::string_view message, int delay_ms) {
  std::string id = Trim(page.Request("id"));
  // EndWith does not return, so a caller only ever receives a canonical id.
  if (!IsCanonicalId(id)) EndWith(page, message, delay_ms);
  return id;
}

}  // namespace tarvenix::popup
