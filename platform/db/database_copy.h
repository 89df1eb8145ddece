// Copying a whole database file while the site runs: the backup page copies
// the live file to the backup copy, the restore page the copy back.
//
// A plain file copy is not safe in WAL mode: recent commits may still sit in
// the "-wal" file beside the source, and a file replaced under open handles
// can have the old file's log replayed onto it. SQLite's online backup
// copies the committed state and writes the target through its own
// journal, so connections open on either file stay correct.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tarvenix::db {

// Copies every page of the database at `from` (which must exist) into the
// database at `to`, creating `to` when missing and replacing its whole
// content otherwise. Reads `from` a step at a time in its writers' turn,
// so the site goes on writing (and its log starting over) meanwhile; the
// copy holds each transaction whole or not at all. Waits on the busy
// timeout for writers of `to`. Throws DatabaseError.
void CopyDatabase(const std::string& from, const std::string& to);

// Puts a copy of the database at `from` in the place of the live database
// at `to`, which the site's connections may have open, without holding up
// their reads: the copy is made and made ready in a file beside `to`
// while the site reads the old file as it was, and then takes its name in
// one step (a rename), the old file's log going aside with it. Reads under
// way finish on the old file; every read begun after, and every
// connection at its next statement, reads the new one.
//
// The file's writers' turn is held from the start, so a write that comes
// meanwhile waits and lands in the new file (or, waiting longer than a
// write waits, fails as for a busy file); none is stored in the old file
// and lost. The restore itself waits for the turn as long as
// kLongestRestoreWait, so a writer that holds it (a store of view
// counts, the console) does not make it fail, nor does a writer of
// another process holding SQLite's lock of the file.
//
// `ready`, when given, is run on the copy before it takes the place (to
// check it, to bring it up to date); false leaves `to` as it is, and the
// whole returns false, as it does for a source that is no database.
// Creates `to` when missing. Throws DatabaseError; `to` is then as it was.
inline constexpr std::chrono::seconds kLongestRestoreWait{60};
bool ReplaceLiveDatabase(const std::string& from, const std::string& to,
                         const std::function<bool(const std::string& copy)>& ready = nullptr);

// The file beside `live` that a restore makes its copy in.
std::string RestoreCopyOf(const std::string& live);

// What a restore that the program's end cut short (a kill, a power cut)
// left beside `live`, dealt with: its copy and the copy's log files are
// removed. The live file's own log, which the swap puts aside just before
// the copy takes the live file's name, goes back beside it when the copy
// had not taken it yet; once it had, that log was the replaced file's and
// is removed. The live file's log files beside it are left as they are.
// For the start, before anything opens `live`; a restore that runs at the
// same time would lose its copy.
struct RestoreLeftovers {
  std::vector<std::string> removed;
  std::vector<std::string> put_back;  // the live file's log files, by their names now
};
RestoreLeftovers ClearRestoreLeftovers(const std::string& live);

}  // namespace tarvenix::db
