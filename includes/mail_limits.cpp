/*
 * Decides whether one more mail may go out, and counts it if so. A request is turned into a list
 * of charges, one for each sender key and bound, which a single limiter shared by the whole
 * process accepts or refuses together in one call. Each charge has a matching reason, so a refusal
 * can be logged with the sender and setting responsible. Welcome mails add one more charge to the
 * same list.
 */
#include "includes/mail_limits.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "includes/admin_login_state.h"
#include "includes/client_address.h"
#include "includes/login_state.h"
#include "includes/rate_limit.h"
#include "platform/settings/installation.h"
#include "runtime/page.h"

namespace tarvenix {
namespace {

using namespace std::chrono_literals;

RateLimiter& MailTurns() {
  static RateLimiter turns;
  return turns;
}

// Why a charge was refused, for the log line: whose count reached which
// setting. A recipient's address stays out of the log.
struct Reason {
  std::string who;
  const char* setting;
  const char* window;
};

// The two vectors run in parallel: Take uses the index of the refused charge to find its reason,
// so entries are added only through Add.
struct Charges {
  std::vector<RateLimiter::Charge> charges;
  std::vector<Reason> reasons;

  void Add(std::string key, std::string who, const char* setting, RateLimiter::Clock::duration window,
           const char* window_text) {
    const int limit = Installation().GetInt(setting);
    // A setting of zero or less adds no charge, so that bound neither counts nor refuses.
    if (limit <= 0) return;
    charges.push_back({std::move(key), {static_cast<std::size_t>(limit), window}});
    reasons.push_back({std::move(who), setting, window_text});
  }
};

// The sender's keys: the administrator or the member, and the address.
std::vector<std::string> SenderKeys(const Page& page) {
  std::vector<std::string> keys;
  // On administration pages a member's cookie is not looked at; without a name, only the address
  // is counted.
  if (page.Address().starts_with("admin/")) {
    const std::string name = page.Session.Get(kAdminSessionName).Text();
    if (!name.empty()) keys.push_back("administrator:" + LCase(name));
  } else if (HasSignedMemberLoginState(page.Request)) {
    const std::string name = ReadMemberLoginState(page.Request).username;
    if (!name.empty()) keys.push_back("member:" + LCase(name));
  }
  keys.push_back("address:" + ClientAddressKey(page.Request));
  return keys;
}

Charges SenderCharges(const Page& page, std::string_view recipient) {
  const std::string to = LCase(Trim(recipient));
  Charges out;
  for (const std::string& sender : SenderKeys(page)) {
    out.Add(sender, sender, "MailsPerSenderHour", 1h, "an hour");
    out.Add(sender + "\n" + to, sender, "MailsPerRecipientHour", 1h, "an hour to one recipient");
  }
  return out;
}

bool Take(const Page& page, const Charges& charges) {
  std::size_t refused = 0;
  if (MailTurns().Take(charges.charges, &refused)) return true;
  const Reason& reason = charges.reasons[refused];
  page.LogProcedureFailure("mail", "not sent: " + reason.who + " has reached " + reason.setting + " (" +
                                       std::to_string(charges.charges[refused].bound.limit) + " mails " +
                                       reason.window + ")");
  return false;
}

}  // namespace

bool TakeMailTurn(const Page& page, std::string_view recipient) {
  return Take(page, SenderCharges(page, recipient));
}

bool TakeWelcomeMailTurn(const Page& page, std::string_view recipient) {
  Charges charges = SenderCharges(page, recipient);
  charges.Add("welcome:" + LCase(Trim(recipient)), "the recipient", "WelcomeMailsPerAddressDay", 24h,
              "a day to one address");
  return Take(page, charges);
}

void ForgetMailTurns() { MailTurns().Clear(); }

}  // namespace tarvenix
