// Copying a whole database file while the site runs: the backup page copies
// the live file to the backup copy, the restore page the copy back.
//
// A plain file copy is not safe in WAL mode: recent commits may still sit in
// the "-wal" file beside the source, and a file replaced under open handles
// can have the old file's log replayed onto it. SQLite's online backup
// copies the committed state and writes the target through its own
// journal, so connections open on either file stay correct.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace tarvenix::db {

// Copies every page of the database at `from` (which must exist) into the
// database at `to`, creating `to` when missing and replacing its whole
// content otherwise. Reads `from` a step at a time in its writers' turn,
// so the site goes on writing (and its log starting over) meanwhile; the
// copy holds each transaction whole or not at all. Waits on the busy
// timeout for writers of `to`. Throws DatabaseError.
void CopyDatabase(const std::string& from, const std::string& to);

// Copies the database at `from` over the live database at `to`, which the
// site's connections may have open: on the file's writer handle while the
// writers' turn is held, in one step, so writers of this process wait and
// every reader sees the old content or the new one, never a mix; the
// writes that waited land in the new content. The log, which the whole
// file went through, is cut short before they go on. Creates `to` when
// missing. Throws DatabaseError; `to` is then as it was.
void ReplaceLiveDatabase(const std::string& from, const std::string& to);

// The same, for a source that must first be judged (and perhaps made):
// `source` runs once the writers' turn is held, so nothing written to `to`
// while it works is lost under the copy, and names the file to copy, or
// none to leave `to` as it is (then false). A write that cannot wait that
// long is refused as for any busy file.
bool ReplaceLiveDatabase(const std::string& to, const std::function<std::optional<std::string>()>& source);

}  // namespace tarvenix::db
