#include "runtime/error_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "platform/host/client_key.h"
#include "platform/settings/installation.h"
#include "platform/text/gbk.h"
#include "platform/text/script.h"
#include "runtime/log_line_bounds.h"

namespace tarvenix {
namespace {

// One lock for the whole process: with O_APPEND each line is one write, and
// the lock keeps a line that the kernel splits from meeting another.
std::mutex& LogMutex() {
  static std::mutex mutex;
  return mutex;
}

bool AppendWhole(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// A line the file cannot take (a full disk, a missing folder) goes to the
// server's standard error instead, so the failure is still on record.
void ToStandardError(std::string_view line) { AppendWhole(STDERR_FILENO, line); }

}  // namespace

std::filesystem::path ErrorLogFile() { return Installation().LogFolder() / std::string(kErrorLogName); }

namespace {

LogLineBounds& LineBounds() {
  static LogLineBounds bounds;
  return bounds;
}

std::string LeftOutLine(const LogLineBounds::LeftOut& left_out) {
  if (left_out.all_clients)
    return "error log: " + std::to_string(left_out.lines) + " more lines for all addresses were left out "
           "(LogLinesPerMinute)";
  return "error log: " + std::to_string(left_out.lines) + " more lines for " + left_out.client +
         " were left out (LogLinesPerAddressMinute)";
}

std::size_t LimitSetting(std::string_view name) {
  const long long limit = Installation().GetInt(name);
  return limit > 0 ? static_cast<std::size_t>(limit) : 0;
}

// Appends the lines, each with its date and time, in one turn of the lock.
void AppendLines(const std::vector<std::string>& texts) {
  try {
    const std::string now = Now().Text();
    std::string lines;
    for (const std::string& text : texts) {
      lines += now;
      lines += "    ";
      lines += text;
      lines += "\r\n";
    }
    // The server's code page; a character it cannot hold becomes "?".
    const std::string bytes = Utf8ToGbkLossy(lines);
    const std::string file = ErrorLogFile().string();

    const long long max_bytes = Installation().GetInt("LogMaxBytes");

    std::lock_guard<std::mutex> lock(LogMutex());
    int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return ToStandardError(lines);
    // A line that would take the file past the bound starts a new one; the
    // previous file is kept once, so the log never holds more than twice
    // the bound.
    struct stat status {};
    if (max_bytes > 0 && ::fstat(fd, &status) == 0 && status.st_size > 0 &&
        status.st_size + static_cast<long long>(bytes.size()) > max_bytes) {
      ::close(fd);
      const std::string older = file + std::string(kOlderLogSuffix);
      if (::rename(file.c_str(), older.c_str()) != 0) return ToStandardError(lines);
      fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
      if (fd < 0) return ToStandardError(lines);
    }
    const bool written = AppendWhole(fd, bytes);
    ::close(fd);
    if (!written) ToStandardError(lines);
  } catch (...) {
    // A line that cannot be written is lost; the page goes on as if it were.
  }
}

void AppendWithTold(const std::vector<LogLineBounds::LeftOut>& told, std::string_view text, bool write) {
  std::vector<std::string> texts;
  texts.reserve(told.size() + 1);
  for (const auto& left_out : told) texts.push_back(LeftOutLine(left_out));
  if (write) texts.emplace_back(text);
  if (!texts.empty()) AppendLines(texts);
}

}  // namespace

void WriteLog(std::string_view text) {
  try {
    AppendWithTold(LineBounds().Due(LimitSetting("LogLinesPerMinute")), text, true);
  } catch (...) {
  }
}

void WriteClientLog(std::string_view client_address, std::string_view text) {
  try {
    const LogLineBounds::Limits limits{LimitSetting("LogLinesPerAddressMinute"), LimitSetting("LogLinesPerMinute")};
    const auto verdict = LineBounds().Admit(ClientKey(client_address), limits);
    AppendWithTold(verdict.told, text, verdict.write);
  } catch (...) {
  }
}

void ForgetLogLineCounts(std::function<std::chrono::steady_clock::time_point()> now) {
  LineBounds().Clear(std::move(now));
}

}  // namespace tarvenix
