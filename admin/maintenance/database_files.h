// The file work of the maintenance pages: consistent copies of a database
// through SQLite, their checks, and the one lock that keeps two of them
// from running at once.
#pragma once

#include <filesystem>
#include <mutex>
#include <string>

namespace tarvenix::maintenance {

// Held by a backup, a restore or a compaction for the whole of its work.
std::mutex& FileWorkLock();

// Writes a compacted, consistent copy of the database `source` to `target`
// (VACUUM INTO, the path bound as a parameter), which must not exist; the
// copy is made 0600, as the live file is, and keeps no log file beside it. Throws DatabaseError with SQLite's
// description; a target it began is removed again.
void CompactCopy(const std::filesystem::path& source, const std::filesystem::path& target);

// The first line of PRAGMA quick_check (or integrity_check, `full`) of the
// database `file`: "ok" for a sound one, SQLite's description otherwise
// (a file that is no database included).
std::string CheckDatabase(const std::filesystem::path& file, bool full = false);

// Whether `file` begins as every SQLite database does (an empty file, which
// SQLite would take for an empty database, does not).
bool LooksLikeDatabase(const std::filesystem::path& file);

// PRAGMA user_version of `file`; throws DatabaseError when it is no
// database.
int SchemaVersion(const std::filesystem::path& file);

// Whether the schema of `file` is exactly the program's own (its version is
// not looked at). Throws DatabaseError when it is no database.
bool HasSiteShape(const std::filesystem::path& file);

// Puts `from` in the place of `to` in one step, dropping log files that an
// earlier `to` left beside it.
void ReplaceFile(const std::filesystem::path& from, const std::filesystem::path& to);

// Removes `file` with any log files beside it; what is missing is fine.
void RemoveQuietly(const std::filesystem::path& file) noexcept;

// Whether the two paths name one existing file.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) noexcept;

}  // namespace tarvenix::maintenance
