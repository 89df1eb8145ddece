// What a benchmark site holds, read back after filling or after a load: the
// row counts of its tables and SQLite's own integrity check.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace tarvenix::bench {

struct SiteRows {
  int64_t members = 0;
  int64_t notices = 0;
  int64_t approved = 0;
  int64_t replies = 0;
  int64_t favourites = 0;
  int64_t announcements = 0;
  int64_t guestbook = 0;
  // Notices whose reply counter differs from their stored replies.
  int64_t reply_counts_off = 0;
  std::string integrity;  // "ok" when the file is sound
};

SiteRows ReadSiteRows(const std::filesystem::path& database_file);

}  // namespace tarvenix::bench
