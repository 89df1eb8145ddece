// Copying a whole database file while the site runs: the backup page copies
// the live file to the backup copy, the restore page the copy back.
//
// A plain file copy is not safe in WAL mode: recent commits may still sit in
// the "-wal" file beside the source, and a file replaced under open handles
// can have the old file's log replayed onto it. SQLite's online backup
// copies the committed state and writes the target through its own
// journal, so connections open on either file stay correct.
#pragma once

#include <string>

namespace tarvenix::db {

// Copies every page of the database at `from` (which must exist) into the
// database at `to`, creating `to` when missing and replacing its whole
// content otherwise. Waits on the busy timeout for writers of `to`.
// Throws DatabaseError.
void CopyDatabase(const std::string& from, const std::string& to);

}  // namespace tarvenix::db
