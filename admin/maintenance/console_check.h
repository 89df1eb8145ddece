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

struct ConsoleVerdict {
  // Why `sql` may not run (SQLite's description when it does not even
  // prepare); "" when it may.
  std::string refusal;
  // It only reports on the file (a PRAGMA that reads): the console drops
  // what comes back, so it need not run on the site's handles, where it
  // would leave them with a state of their own.
  bool reports_only = false;
};

// Prepares `sql` on a handle of its own on the database `file`, which runs
// nothing, and judges it.
ConsoleVerdict JudgeConsoleStatement(const std::filesystem::path& file, const std::string& sql);

}  // namespace tarvenix::maintenance
