// The error log: one line per failure that a page caught, in the file
// AspToDllLog.Log of the installation's log folder (by default the folder
// that holds the site root, so the log is never inside what the site serves).
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string_view>

namespace tarvenix {

inline constexpr std::string_view kErrorLogName = "AspToDllLog.Log";
// The one older file kept when the log reaches the setting LogMaxBytes.
inline constexpr std::string_view kOlderLogSuffix = ".1";

// The log file of the current installation.
std::filesystem::path ErrorLogFile();

// Appends one line: local "YYYY-MM-DD HH:MM:SS", four blanks, the text,
// CR LF, in GBK. A line that would take the file past LogMaxBytes first
// moves it to AspToDllLog.Log.1 (replacing that one), so the lines before
// it are kept there. Never fails to its caller; a log that cannot be
// written loses the line. Appends from many threads never interleave.
// For lines of no request: the start, the stores of counted views.
void WriteLog(std::string_view text);

// The same for a line a request caused, held to LogLinesPerAddressMinute
// lines a minute for its client (counted by its ClientKey) and to
// LogLinesPerMinute for all clients together (see LogLineBounds): neither
// one visitor nor a flood from many addresses can push the earlier lines
// out of the log.
void WriteClientLog(std::string_view client_address, std::string_view text);

// Forgets the counts, and from then on reads their time from `now` (tests).
void ForgetLogLineCounts(std::function<std::chrono::steady_clock::time_point()> now =
                             std::chrono::steady_clock::now);

}  // namespace tarvenix
