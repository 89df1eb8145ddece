// The error log: one line per failure that a page caught, in the file
// AspToDllLog.Log of the installation's log folder (by default the folder
// that holds the site root, so the log is never inside what the site serves).
#pragma once

#include <filesystem>
#include <string_view>

namespace tarvenix {

inline constexpr std::string_view kErrorLogName = "AspToDllLog.Log";
// The one older file kept when the log reaches the setting LogMaxBytes.
inline constexpr std::string_view kOlderLogSuffix = ".1";

// The log file of the current installation.
std::filesystem::path ErrorLogFile();

// Appends one line: local "YYYY-MM-DD HH:MM:SS", four blanks, the text,
// CR LF, in GBK. A line that would take the file past LogMaxBytes first
// moves it to AspToDllLog.Log.1 (replacing that one). Never fails to its caller; a log that cannot be written
// loses the line. Appends from many threads never interleave.
void WriteLog(std::string_view text);

}  // namespace tarvenix
