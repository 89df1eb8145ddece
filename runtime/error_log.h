// The error log: one line per failure that a page caught, in the file
// AspToDllLog.Log of the installation's log folder (by default the folder
// that holds the site root, so the log is never inside what the site serves).
#pragma once

#include <filesystem>
#include <string_view>

namespace tarvenix {

inline constexpr std::string_view kErrorLogName = "AspToDllLog.Log";

// The log file of the current installation.
std::filesystem::path ErrorLogFile();

// Appends one line: local "YYYY-MM-DD HH:MM:SS", four blanks, the text,
// CR LF, in GBK. Never fails to its caller; a log that cannot be written
// loses the line. Appends from many threads never interleave.
void WriteLog(std::string_view text);

}  // namespace tarvenix
