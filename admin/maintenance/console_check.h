// What the SQL console lets an administrator run: one statement, which may
// read, change and add rows, tables and indexes, but not attach files, load
// code, change settings of the file or of the site's pooled handles, vacuum,
// write SQLite's own tables or the tables the database keeps by its
// triggers, nor create or drop triggers.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tarvenix::maintenance {

// The Jet form "DELETE * FROM t" (which the console offers) as SQLite
// reads it, "DELETE FROM t"; any other text unchanged.
std::string FromJetDelete(std::string_view sql);

// Why `sql` may not run on the database `file` (SQLite's description when
// it does not even prepare); "" when it may. Prepares it on a handle of its
// own, which runs nothing.
std::string ConsoleRefusal(const std::filesystem::path& file, const std::string& sql);

}  // namespace tarvenix::maintenance
