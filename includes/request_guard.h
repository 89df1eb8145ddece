// The request guard: turns away requests whose query-string values hold any
// of 19 words that SQL statements are made of, records each in the table
// SqlIn, and turns away addresses that an administrator has locked there.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarvenix {

class Page;

// The words in the order they are tried.
inline constexpr std::string_view kGuardWordList =
    "'|;|and|(|)|exec|insert|select|delete|update|count|*|%|chr|mid|master|truncate|char|declare";
inline constexpr std::array<std::string_view, 19> kGuardWords = {
    "'",      ";",     "and", "(",   ")",   "exec",   "insert",   "select", "delete", "update",
    "count", "*",     "%",   "chr", "mid", "master", "truncate", "char",   "declare"};

// The query key whose value held a word, and that value as received.
struct GuardHit {
  std::string key;
  std::string value;
  std::string_view word;
};

// The first key (in query-string order) whose lower-cased value holds a
// word, trying the words in list order for each key. The characters are
// found anywhere; a word of letters only as a whole word, not inside a name
// or an id (chris, candy, android, top_mid pass; "1 and 1=1" does not).
// Only values are looked at; an empty raw query string is not scanned, nor
// the value of `free_text_key` (keys ignore case; none when empty).
std::optional<GuardHit> FindGuardHit(std::string_view raw_query,
                                     const std::vector<std::pair<std::string, std::string>>& items,
                                     std::string_view free_text_key = {});

// What the guard stores of one refusal: the value's first characters only,
// and at most kGuardRowsPerMinute rows a minute for one client, counted by
// ClientAddressKey (spellings of one address as one, an IPv6 address by
// its /64 network; the row keeps the address as it came). Further refusals
// in that minute still refuse, unrecorded. Bounds what a visitor can add
// to the database.
inline constexpr int64_t kGuardStoredValueLength = 255;
inline constexpr std::size_t kGuardRowsPerMinute = 10;

// Whether a refusal from the client `client_key` may be stored now; counts
// it when so.
bool TakeGuardRecordSlot(std::string_view client_key);
// Forgets the per-address counts (tests).
void ForgetGuardRecordSlots();

// Turns the request away: stores its row on `guard_connection` within the
// bounds above (a row the disk refuses is logged, and the visitor is
// turned away all the same), closes that connection, writes the answer
// and ends the page. Both guards, the site's and the advertising
// module's, turn away through here.
[[noreturn]] void TurnAway(Page& page, const GuardHit& hit, std::string_view client_address);

// The answer to a turned-away request; every echoed value HTML-escaped.
std::string GuardRefusalText(const GuardHit& hit, std::string_view client_address,
                             std::string_view page_address, std::string_view time_text);
// The answer to a request from a locked address.
std::string GuardLockText(std::string_view contact_qq);

namespace fragment {

// The guard as the connection fragments run it: opens its own connection
// (page.killSqlconn), answers kConnectionFailedText when that one or the
// page connection (`page_connection_opened`) failed, then scans and tests
// the lock. Ends the page when it answers; returns silently otherwise.
void SqlIn(Page& page, bool page_connection_opened = true);

}  // namespace fragment
}  // namespace tarvenix
