// Running one statement of the SQL console, bounded in time and size, on a
// handle of its own on the live file (fenced as console_check.h says),
// which closes when the statement is done, so nothing it sets stays with
// the site's handles.
//
// A statement that only reads runs beside the site's readers. One that
// writes runs while it holds the file's write turn, as every write of the
// site does; its limit is kept below the time the site's writers wait for
// the turn, so they go on once it is interrupted, and it is taken back
// whole.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>

namespace tarvenix::maintenance {

struct ConsoleLimits {
  std::chrono::milliseconds read{90000};   // a statement that only reads
  std::chrono::milliseconds write{3000};   // one that writes, holding the write turn
  size_t rows = 10000;                     // rows of its answer read (and dropped)
  size_t bytes = 4 << 20;                  // bytes of those rows read
  int value_bytes = 16 << 20;              // largest text or blob it may make
};

// Runs `sql` (one statement) on the database `live`. "" when it ran;
// otherwise why it did not or what stopped it (SQLite's description, or
// the console's own words for what it refuses and the limit it ran into),
// and then it changed nothing. Reading its answer
// ends at the first of `rows` and `bytes`: the console shows no rows, and
// the statement ends there. At most one statement runs at a time.
std::string RunConsoleStatement(const std::filesystem::path& live, const std::string& sql, const ConsoleLimits& limits);

// Interrupts every console statement running and refuses the ones asked
// for later: the server is stopping.
void StopConsoleStatements() noexcept;
// Lets them run again, as before the stop (a server started anew in the
// same process).
void AllowConsoleStatements() noexcept;

}  // namespace tarvenix::maintenance
