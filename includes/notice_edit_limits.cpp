#include "includes/notice_edit_limits.h"

#include <chrono>
#include <cstddef>
#include <string>

#include "includes/rate_limit.h"
#include "platform/settings/installation.h"
#include "platform/text/script.h"

namespace tarvenix {
namespace {

RateLimiter& NoticeEditTurns() {
  static RateLimiter turns;
  return turns;
}

}  // namespace

bool TakeNoticeEditTurn(std::string_view member) {
  const int limit = Installation().GetInt("NoticeEditsPerMemberMinute");
  if (limit <= 0) return true;
  const RateLimiter::Charge charge[] = {
      {"member:" + LCase(member), {static_cast<std::size_t>(limit), std::chrono::minutes(1)}}};
  // Not logged: a flood of refusals would push the log's older lines out.
  return NoticeEditTurns().Take(charge);
}

void ForgetNoticeEditTurns() { NoticeEditTurns().Clear(); }

}  // namespace tarvenix
