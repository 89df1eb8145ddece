// Makes a site root with a database of realistic size for the benchmarks:
// the shipped site files, the schema with its start rows, then members,
// notices, replies, favourites, announcements and guestbook entries spread
// over the seeded categories and regions. The same options give the same
// rows.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/text/variant.h"

namespace tarvenix::bench {

// The password every filled member has (one hash is shared: hashing
// thousands of Argon2id passwords would take minutes).
inline constexpr std::string_view kMemberPassword = "bench-member";

struct FillOptions {
  std::filesystem::path root;      // the site root to make
  std::filesystem::path skeleton;  // the shipped site files copied into it
  int64_t notices = 100'000;
  int64_t members = 3'000;
  uint64_t seed = 1;
  std::string admin_password = "bench-admin";
  // The newest notice is posted just before this moment.
  DateTime end{2025, 6, 30, 12, 0, 0};
  bool replace = false;  // an existing root's database is replaced
};

struct FillCounts {
  int64_t members = 0;
  int64_t notices = 0;
  int64_t approved = 0;
  int64_t replies = 0;
  int64_t favourites = 0;
  int64_t announcements = 0;
  int64_t guestbook = 0;
};

// Throws on any failure; a database that already exists is an error unless
// `replace` is set.
FillCounts FillSite(const FillOptions& options);

// The site database file under a root.
std::filesystem::path DatabaseFileOf(const std::filesystem::path& root);

}  // namespace tarvenix::bench
