// Every statement the home page runs. Each is served by an index of the
// schema and carries its block's row limit; values are bound, so each text
// is prepared once per connection and reused by every visit.
#pragma once

#include <cstdint>
#include <string_view>

namespace tarvenix::home::sql {

// The pin countdown over every pinned notice (see bbb.cpp), in one
// statement served by the index on b. ?1 is the current time. A notice is
// counted once its publish day is past, by the calendar days since then,
// to no fewer than 0 days: a pin that fell behind (more days passed than
// it had left) ends too. Notices counted today are not written again, so
// a day costs each pinned notice one write, not one per visit.
inline constexpr std::string_view kCountdown =
    "UPDATE xinxi SET b = MAX(0, b - CAST(julianday(date(?1)) - julianday(date(fbsj)) AS INTEGER)), fbsj = ?1 "
    "WHERE b > 0 AND date(fbsj) < date(?1)";

// Whether the countdown would change a row now: nearly every visit comes
// on a day already counted, and asking keeps them off the write turn that
// every writer of the site waits in line for. ?1 is the current time.
inline constexpr std::string_view kCountdownDue =
    "SELECT EXISTS (SELECT 1 FROM xinxi WHERE b > 0 AND date(fbsj) < date(?1))";

// Announcements (kind 0) and industry news (kind 1), newest first: kind, limit.
inline constexpr std::string_view kGonggaoOfKind =
    "SELECT id, biaoti, te FROM gonggao WHERE leixing = ? ORDER BY id DESC LIMIT ?";

// Approved notices recommended for the text list ("tui") or the pictures
// ("ttui"), newest first: recommendation, limit. The detail page shows
// approved notices only, so no other may be linked. The few recommended
// are walked in the recommendation's index and each tested for approval
// ("+" keeps SQLite from walking every approved notice instead).
inline constexpr std::string_view kRecommendedNotices =
    "SELECT id, biaoti, tupian FROM xinxi WHERE tj = ? AND +yz = 1 ORDER BY id DESC LIMIT ?";

// Approved notices, most pin days first, then newest: limit.
inline constexpr std::string_view kLatestNotices =
    "SELECT id, leixing, tupian, name, fbsj, a, b, c, biaoti FROM xinxi WHERE yz = 1 "
    "ORDER BY b DESC, id DESC LIMIT ?";

// The newest approved notices of one top category: category, limit.
inline constexpr std::string_view kCategoryNotices =
    "SELECT id, biaoti, name, fbsj FROM xinxi WHERE yz = 1 AND class1 = ? ORDER BY id DESC LIMIT ?";

// The newest members that have a shop: limit. The condition is the one of
// the shops' partial index, word for word, so the index serves it.
inline constexpr std::string_view kShops =
    "SELECT id, username, sdname, vip FROM [user] WHERE sdname IS NOT NULL AND sdname <> '' "
    "ORDER BY id DESC LIMIT ?";

}  // namespace tarvenix::home::sql
