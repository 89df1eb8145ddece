#include "includes/registration_limits.h"

#include <chrono>
#include <cstddef>
#include <string>

#include "includes/client_address.h"
#include "includes/rate_limit.h"
#include "platform/settings/installation.h"
#include "runtime/page.h"

namespace tarvenix {
namespace {

RateLimiter& RegistrationTurns() {
  static RateLimiter turns;
  return turns;
}

}  // namespace

bool TakeRegistrationTurn(const Page& page) {
  const int limit = Installation().GetInt("RegistrationsPerAddressHour");
  if (limit <= 0) return true;
  const RateLimiter::Charge charge[] = {
      {"address:" + ClientAddressKey(page.Request), {static_cast<std::size_t>(limit), std::chrono::hours(1)}}};
  // Not logged: a flood of refusals would push the log's older lines out.
  return RegistrationTurns().Take(charge);
}

void ForgetRegistrationTurns() { RegistrationTurns().Clear(); }

}  // namespace tarvenix
