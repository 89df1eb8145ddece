#include "admin/maintenance/database_files.h"

#include <sqlite3.h>

#include <fstream>
#include <string_view>
#include <system_error>

#include "platform/db/connection.h"
#include "platform/db/private_file.h"
#include "schema/site_shape.h"

namespace tarvenix::maintenance {
namespace fsys = std::filesystem;
namespace {

// A handle of its own on an existing file, never shared with the site's
// connections, closed when it goes.
class OwnHandle {
 public:
  explicit OwnHandle(const fsys::path& file) {
    const int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
      const std::string message = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
      sqlite3_close_v2(db_);
      db_ = nullptr;
      throw DatabaseError(message);
    }
    sqlite3_busy_timeout(db_, 5000);
  }
  ~OwnHandle() { sqlite3_close_v2(db_); }
  sqlite3* db() const { return db_; }
  OwnHandle(const OwnHandle&) = delete;
  OwnHandle& operator=(const OwnHandle&) = delete;

  // Runs `sql` with one bound text (or none); the first column of the first
  // row as text ("" without a row).
  std::string First(const char* sql, const std::string* text = nullptr) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr) != SQLITE_OK) Fail(stmt);
    if (text != nullptr) sqlite3_bind_text(stmt, 1, text->c_str(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
    std::string first;
    int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
      if (const unsigned char* value = sqlite3_column_text(stmt, 0)) first = reinterpret_cast<const char*>(value);
      while (rc == SQLITE_ROW) rc = sqlite3_step(stmt);
    }
    if (rc != SQLITE_DONE) Fail(stmt);
    sqlite3_finalize(stmt);
    return first;
  }

 private:
  [[noreturn]] void Fail(sqlite3_stmt* stmt) {
    const std::string message = sqlite3_errmsg(db_);
    sqlite3_finalize(stmt);
    throw DatabaseError(message);
  }

  sqlite3* db_ = nullptr;
};

bool Exists(const fsys::path& file) {
  std::error_code ec;
  return fsys::is_regular_file(file, ec);
}

}  // namespace

std::mutex& FileWorkLock() {
  static std::mutex lock;
  return lock;
}

void CompactCopy(const fsys::path& source, const fsys::path& target) {
  if (!Exists(source)) throw DatabaseError("unable to open database file");
  const std::string target_text = target.string();
  const bool was_there = Exists(target);
  try {
    // VACUUM INTO fills an empty file as it finds it, mode included.
    if (!was_there && !db::CreatePrivateFile(target)) throw DatabaseError("unable to open database file");
    OwnHandle(source).First("VACUUM INTO ?", &target_text);
    // The copy stands alone: no log file to go with it when it is moved.
    OwnHandle(target).First("PRAGMA journal_mode=DELETE");
  } catch (...) {
    // A file that was there before is not this run's to remove.
    if (!was_there) RemoveQuietly(target);
    throw;
  }
}

std::string CheckDatabase(const fsys::path& file, bool full) {
  try {
    return OwnHandle(file).First(full ? "PRAGMA integrity_check" : "PRAGMA quick_check");
  } catch (const DatabaseError& e) {
    return e.what();
  }
}

bool LooksLikeDatabase(const fsys::path& file) {
  constexpr std::string_view kHeader("SQLite format 3\0", 16);
  std::ifstream in(file, std::ios::binary);
  char start[16] = {};
  return in.read(start, sizeof start) && std::string_view(start, sizeof start) == kHeader;
}

int SchemaVersion(const fsys::path& file) { return std::stoi(OwnHandle(file).First("PRAGMA user_version")); }

bool HasSiteShape(const fsys::path& file) { return SchemaShape(OwnHandle(file).db()) == SiteSchemaShape(); }

void ReplaceFile(const fsys::path& from, const fsys::path& to) {
  std::error_code ignored;
  for (const char* suffix : {"-wal", "-shm", "-journal"}) fsys::remove(to.string() + suffix, ignored);
  fsys::rename(from, to);
}

void RemoveQuietly(const fsys::path& file) noexcept {
  std::error_code ignored;
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fsys::remove(file.string() + suffix, ignored);
}

bool SameFile(const fsys::path& a, const fsys::path& b) noexcept {
  std::error_code ec;
  const bool same = fsys::equivalent(a, b, ec);
  return !ec && same;
}

}  // namespace tarvenix::maintenance
