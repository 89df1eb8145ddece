#include "includes/write_limits.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "includes/client_address.h"
#include "includes/rate_limit.h"
#include "platform/settings/installation.h"
#include "runtime/page.h"

namespace tarvenix {
namespace {

struct KindRow {
  WriteKind kind;
  const char* prefix;
  const char* setting;
  // The page keeps session values after the write anyway: a write that
  // starts the session counts under it, so the next one from another
  // address waits too.
  bool starts_session;
};

constexpr std::array<KindRow, 4> kKinds = {{
    {WriteKind::kGuestbookEntry, "guestbook", "GuestbookSeconds", false},
    {WriteKind::kDirectorySite, "directory site", "DirectorySeconds", true},
    {WriteKind::kDirectoryCategory, "directory category", "DirectorySeconds", true},
    {WriteKind::kReply, "reply", "ReplySeconds", false},
}};

const KindRow& RowOf(WriteKind kind) {
  return *std::find_if(kKinds.begin(), kKinds.end(), [kind](const KindRow& row) { return row.kind == kind; });
}

RateLimiter& WriteTurns() {
  static RateLimiter turns;
  return turns;
}

std::optional<RateLimiter::Bound> BoundOf(WriteKind kind) {
  const int seconds = WriteIntervalSeconds(kind);
  if (seconds <= 0) return std::nullopt;
  return RateLimiter::Bound{1, std::chrono::seconds(seconds)};
}

std::string KeyOf(WriteKind kind, std::string_view what, std::string_view value) {
  return std::string(RowOf(kind).prefix) + "\n" + std::string(what) + ":" + std::string(value);
}

// One write per interval for the address, the session and the member;
// none when the interval is 0.
std::vector<RateLimiter::Charge> Charges(const Page& page, WriteKind kind, std::string_view member) {
  const std::optional<RateLimiter::Bound> bound = BoundOf(kind);
  if (!bound) return {};
  std::vector<RateLimiter::Charge> charges = {{KeyOf(kind, "address", ClientAddressKey(page.Request)), *bound}};
  const std::string session = page.Session.SessionID();
  if (!session.empty()) charges.push_back({KeyOf(kind, "session", session), *bound});
  if (!member.empty()) charges.push_back({KeyOf(kind, "member", LCase(member)), *bound});
  return charges;
}

}  // namespace

int WriteIntervalSeconds(WriteKind kind) { return Installation().GetInt(RowOf(kind).setting); }

bool WriteTooSoon(const Page& page, WriteKind kind, std::string_view member) {
  return !WriteTurns().Allows(Charges(page, kind, member));
}

bool TakeWriteTurn(const Page& page, WriteKind kind, std::string_view member) {
  if (!WriteTurns().Take(Charges(page, kind, member))) return false;
  const std::optional<RateLimiter::Bound> bound = BoundOf(kind);
  if (bound && RowOf(kind).starts_session && page.Session.SessionID().empty()) {
    page.Session.Renew();
    // At the sessions' bound the visitor gets none; the address still counts.
    if (!page.Session.SessionID().empty()) {
      const RateLimiter::Charge session[] = {{KeyOf(kind, "session", page.Session.SessionID()), *bound}};
      WriteTurns().Take(session);
    }
  }
  return true;
}

void ForgetWriteTurns() { WriteTurns().Clear(); }

}  // namespace tarvenix
