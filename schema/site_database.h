// Creating the site's database: every table and index, and the rows a
// fresh site starts with; bringing a database of an earlier version of the
// schema up to this one.
#pragma once

#include <filesystem>
#include <string>

struct sqlite3;

namespace tarvenix {

// The schema version this program writes and reads (PRAGMA user_version).
inline constexpr int kSiteSchemaVersion = 11;

// Creates the database at `file`, which must not exist, in one transaction.
// The first administrator ("admin") gets `first_admin_password`, or a random
// one when it is empty; the clear password is returned so the caller can
// show it once and keep it with the installation's secrets (never log it).
// The file appears complete or not at all; throws on failure.
std::string CreateSiteDatabase(const std::filesystem::path& file, std::string first_admin_password);

// Every table, index and trigger of this version of the schema, on the
// empty database `db`, without rows or version; throws on failure.
void CreateSiteSchema(sqlite3* db);

// For a database of an earlier version at `file`: adds what each later
// version added (version 2 the notice counts and the title index, 3 the
// approval in the index, 4 the counts of its pieces, 5 the counts per
// type, 6 the listed fields in the indexes of the category boxes and
// the recommended lists, 7 the counts in the region index of the notice
// counts, 8 the mark of the lists' state, 9 the list rows in their
// indexes, 10 the log of list moves, 11 the numbers of the stores of the
// counts kept in memory), filled from the notices present, and sets the
// version, all in one transaction. A database of any other version is
// left as it is. Returns the version found. Throws on failure, leaving
// the file as it was.
int UpgradeSiteDatabase(const std::filesystem::path& file);

// Removes the database at `file` with the log and journal files beside it;
// what is not there is no failure.
void RemoveDatabaseFiles(const std::filesystem::path& file);

}  // namespace tarvenix
