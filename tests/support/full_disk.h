// A file system that refuses every write with SQLITE_FULL while `full` is
// set, as SQLite meets a disk with no room left: the default file system,
// with writes and growth checked first.
//
//   full_disk::Install();   // before the site's database is opened (SetUp)
//   full_disk::full = true;  ... the page's write fails ...  full = false;
//   full_disk::Remove();    // after the site is gone (TearDown)
#pragma once

#include <atomic>

namespace tarvenix::testing::full_disk {

extern std::atomic<bool> full;

// Made the default for the handles opened from now on.
void Install();
void Remove();

}  // namespace tarvenix::testing::full_disk
