#include "ads/ad_counts.h"

#include <algorithm>
#include <atomic>
#include <chrono>

#include "ads/ad_visitors.h"
#include "includes/view_flusher.h"
#include "platform/settings/installation.h"

namespace tarvenix {
namespace {

AdVisitors& Viewers() {
  static AdVisitors visitors(kAdVisitorPairs);
  return visitors;
}

AdVisitors& Clickers() {
  static AdVisitors visitors(kAdVisitorPairs);
  return visitors;
}

AdVisitors::Clock::duration Window() {
  // Read again only after the settings change.
  thread_local uint64_t generation = 0;
  thread_local AdVisitors::Clock::duration window{};
  if (generation != InstallationSettings::Generation()) {
    window = std::chrono::minutes(std::max(Installation().GetInt("AdCountMinutes"), 1));
    generation = InstallationSettings::Generation();
  }
  return window;
}

}  // namespace

bool FirstAdCount(AdCount kind, std::string_view client_key, int64_t id) {
  return (kind == AdCount::kView ? Viewers() : Clickers()).First(client_key, id, Window());
}

PendingCounts& AdViewCounts(const std::string& path) { return PendingCountsOf(path, kAdViewsColumn); }
PendingCounts& AdHitCounts(const std::string& path) { return PendingCountsOf(path, kAdHitsColumn); }

void CountAdClick(const std::string& path, int64_t id, std::string_view client_key) {
  if (FirstAdCount(AdCount::kClick, client_key, id)) AdHitCounts(path).Add(id);
}

void ForgetAdVisitors() {
  Viewers().Clear();
  Clickers().Clear();
}

}  // namespace tarvenix
