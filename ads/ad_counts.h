// The advertisements' views (`ad.ADViews`) and clicks (`ad.ADHits`): one
// of each per visitor address and advertisement within AdCountMinutes,
// counted in memory and stored with the notices' views (view_flusher.h).
// A visitor is counted under ClientAddressKey (includes/client_address.h):
// spellings of one address as one, an IPv6 address by its /64 network.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "includes/notice_views.h"

namespace tarvenix {

inline constexpr CountedColumn kAdViewsColumn{"ad", "ADViews"};
inline constexpr CountedColumn kAdHitsColumn{"ad", "ADHits"};

// Address and advertisement pairs kept for each of views and clicks.
inline constexpr std::size_t kAdVisitorPairs = 50000;

enum class AdCount { kView, kClick };

// True, remembering it, when the visitor `client_key` counts a view (a
// click) of the advertisement `id` now: not counted within the window yet.
bool FirstAdCount(AdCount kind, std::string_view client_key, int64_t id);

// The pending counts of the database file at `path`.
PendingCounts& AdViewCounts(const std::string& path);
PendingCounts& AdHitCounts(const std::string& path);

// Counts one click of the advertisement `id` from `client_key`, once a window.
void CountAdClick(const std::string& path, int64_t id, std::string_view client_key);

// Forgets every address counted (tests).
void ForgetAdVisitors();

}  // namespace tarvenix
