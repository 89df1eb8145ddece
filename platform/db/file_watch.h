// The identity of a database file without looking its path up on every
// open. Pages open a connection or two per request, and under load the
// look-up of one path from every thread was the dearest call of a page
// that reads a single row: the threads contend for the file's entry in the
// kernel's name cache.
//
// The folders on the way to the file are watched (inotify): a name in one
// of them created, removed or renamed, or a folder itself gone, makes every
// thread look the file up again. The kernel queues those events before the
// call that caused them returns, so a file (or a folder above it) replaced
// by rename, removed or created again is seen by the next open, as with a
// look-up every time. Where no watch can be set, every open looks the file
// up. (A file system mounted over a folder on the way gives no event.)
#pragma once

#include <string>

#include "platform/db/handle.h"

namespace tarvenix::db {

// As Identify, from the last look-up of `path` on this thread while its
// folder has not changed.
bool IdentifyWatched(const std::string& path, FileIdentity& id);

}  // namespace tarvenix::db
