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
  int64_t last_notice_id = 0;
  // The notices' stored view counts, summed.
  int64_t views = 0;
  std::string integrity;  // "ok" when the file is sound
};

SiteRows ReadSiteRows(const std::filesystem::path& database_file);

// Notices stored after the notice `after_id`, and how many distinct QQ
// numbers they carry: the posting load gives every request its own, so the
// two are equal unless a post was stored twice.
struct PostedRows {
  int64_t rows = 0;
  int64_t distinct = 0;
};
PostedRows ReadPostedRows(const std::filesystem::path& database_file, int64_t after_id);

}  // namespace tarvenix::bench
