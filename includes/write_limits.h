// The intervals between the writes visitors and members may make, decided in
// the server: a guestbook entry, a directory site or category, a reply. Each
// kind holds the visitor's address, their session and, when signed in, the
// member to one write per interval (its setting, in seconds; 0 sets none),
// so neither dropping the cookies nor logging in under another name helps.
// The address counts by ClientAddressKey (spellings of one address as one,
// an IPv6 address by its /64 network), so spelling it anew does not either.
//
//   if (WriteTooSoon(page, WriteKind::kGuestbookEntry, member)) -> "too soon"
//   ... the form's own checks ...
//   if (!TakeWriteTurn(page, WriteKind::kGuestbookEntry, member)) -> "too soon"
//   ... store
//
// TakeWriteTurn counts the write; of two writes sent at once only one gets
// the turn. On the directory's pages, which keep session values after a
// write anyway, a write without a session starts it, so that it counts
// under the session too.
#pragma once

#include <string_view>

namespace tarvenix {

class Page;

enum class WriteKind { kGuestbookEntry, kDirectorySite, kDirectoryCategory, kReply };

// Whether the interval of `kind` since the last write of this visitor has
// not yet passed. `member` is the signed-in member's name, or empty.
bool WriteTooSoon(const Page& page, WriteKind kind, std::string_view member);
// Whether the interval has passed; counts this write when so.
bool TakeWriteTurn(const Page& page, WriteKind kind, std::string_view member);
// The interval of `kind` in seconds, as the settings hold it now.
int WriteIntervalSeconds(WriteKind kind);

// Forgets every write (tests).
void ForgetWriteTurns();

}  // namespace tarvenix
