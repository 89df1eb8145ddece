#include "platform/db/handle.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <boost/algorithm/string/predicate.hpp>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/file_writer.h"
#include "platform/db/read_log.h"
#include "platform/db/shared_map_vfs.h"
#include "platform/settings/installation.h"

namespace tarvenix::db {
namespace {

// Writers wait this long for one another before a statement fails.
constexpr int kBusyTimeoutMs = 5000;
// SQLite's own checkpoint after a commit, which a commit hook replaces.
constexpr int kAutoCheckpointFrames = 1000;
// Pages build some statements from changing text (SQL console, searches);
// beyond this many the idle ones are let go.
constexpr size_t kMaxCachedStatements = 256;
// What pages keep on one handle (lists by page number and keyword among
// them); past this much the blocks used longest ago go, so the few blocks
// nearly every page writes stay while visitors page through many lists.
constexpr size_t kMostKeptBytes = 4 << 20;
// Counted for each kept object beside its text.
constexpr size_t kKeptObjectBytes = 256;

[[noreturn]] void Fail(sqlite3* db, std::string_view doing) {
  std::string text(doing);
  text += ": ";
  text += db ? sqlite3_errmsg(db) : "out of memory";
  throw DatabaseError(text);
}

bool OnlyBlanksAndSemicolons(const char* text) {
  for (; *text; ++text)
    if (*text != ';' && *text != ' ' && *text != '\t' && *text != '\r' && *text != '\n') return false;
  return true;
}

// The journal mode is kept in the file, so this changes nothing after the
// first time; it runs for every newly opened handle (rare, thanks to the
// pool) because a file made or restored elsewhere may not be in WAL mode.
void UseWriteAheadLog(sqlite3* db) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &stmt, nullptr) != SQLITE_OK) Fail(db, "journal mode");
  const int rc = sqlite3_step(stmt);
  sqlite3_finalize(stmt);
  if (rc != SQLITE_ROW) Fail(db, "journal mode");
}

// FULL: every commit waits until the log holds it on disk, so a power cut
// loses no commit that returned. NORMAL: the log goes to disk at
// checkpoints only, and a power cut may lose the last commits.
const char* SynchronousPragma() {
  const std::string& chosen = Installation().Get("DatabaseSynchronous");
  if (boost::iequals(chosen, "FULL")) return "PRAGMA synchronous=FULL";
  if (boost::iequals(chosen, "NORMAL")) return "PRAGMA synchronous=NORMAL";
  throw DatabaseError("setting DatabaseSynchronous must be FULL or NORMAL, not " + chosen);
}

void Configure(sqlite3* db) {
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  UseWriteAheadLog(db);
  if (sqlite3_exec(db, SynchronousPragma(), nullptr, nullptr, nullptr) != SQLITE_OK) Fail(db, "synchronous");
  sqlite3_exec(db, "PRAGMA mmap_size=2147418112", nullptr, nullptr, nullptr);
}

// Told of every table, column, pragma and attachment a statement (its
// triggers included) names while it is prepared, and of what it does to
// them; it never refuses anything.
int Note(void* context, int action, const char*, const char*, const char* database, const char*) {
  Handle::Seen& seen = *static_cast<Handle::Seen*>(context);
  if (action == SQLITE_PRAGMA || action == SQLITE_ATTACH || action == SQLITE_DETACH ||
      (database != nullptr && std::strcmp(database, "main") != 0))
    seen.handle_local = true;
  switch (action) {
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
      seen.row_change = true;
      break;
    case SQLITE_READ:
    case SQLITE_SELECT:
    case SQLITE_FUNCTION:
    case SQLITE_RECURSIVE:
      break;
    default:  // schema changes, transactions, savepoints, ANALYZE, REINDEX ...
      seen.anything_else = true;
  }
  return SQLITE_OK;
}

// SQLite counts the memory it holds under one lock of the whole process,
// taken on every allocation; this build of it has no per-handle allocator
// in front of malloc, so every thread reading rows would queue there.
// Nothing here reads those figures. It can only be switched off before
// SQLite starts: whatever started it first keeps the counting.
void StopMemoryCounting() {
  static std::once_flag once;
  std::call_once(once, [] { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });
}

// changes() and total_changes() of a connection's handle, its writes on
// the file's writer counted in.
void ChangesFunction(sqlite3_context* context, int, sqlite3_value**) {
  sqlite3_result_int64(context, static_cast<const Handle*>(sqlite3_user_data(context))->Changes());
}

void TotalChangesFunction(sqlite3_context* context, int, sqlite3_value**) {
  sqlite3_result_int64(context, static_cast<const Handle*>(sqlite3_user_data(context))->TotalChanges());
}

}  // namespace

// The handles a thread began a read snapshot on. Shared with them, so it
// outlives the thread for a handle closed elsewhere.
class SnapshotsOfThread {
 public:
  void Add(Handle* handle) {
    std::lock_guard lock(mutex_);
    handles_.push_back(handle);
  }
  void Remove(Handle* handle) {
    std::lock_guard lock(mutex_);
    std::erase(handles_, handle);
  }
  Handle* Last() {
    std::lock_guard lock(mutex_);
    return handles_.empty() ? nullptr : handles_.back();
  }

 private:
  std::mutex mutex_;
  std::vector<Handle*> handles_;
};

namespace {

const std::shared_ptr<SnapshotsOfThread>& ThisThreadsSnapshots() {
  thread_local const std::shared_ptr<SnapshotsOfThread> snapshots = std::make_shared<SnapshotsOfThread>();
  return snapshots;
}

}  // namespace

void EndThisThreadsSnapshots() noexcept {
  SnapshotsOfThread& snapshots = *ThisThreadsSnapshots();
  // Each one ended leaves the list.
  while (Handle* handle = snapshots.Last()) handle->EndSnapshot();
}

bool Identify(const std::string& path, FileIdentity& id) {
  struct statx st {};
  if (::statx(AT_FDCWD, path.c_str(), 0, STATX_TYPE | STATX_INO | STATX_BTIME, &st) != 0 || !S_ISREG(st.stx_mode))
    return false;
  id.device = makedev(st.stx_dev_major, st.stx_dev_minor);
  id.inode = st.stx_ino;
  // A file created where a removed one stood often gets its inode number
  // again; its birth time tells them apart (where the file system keeps one).
  if (st.stx_mask & STATX_BTIME) id.birth_ns = st.stx_btime.tv_sec * 1'000'000'000LL + st.stx_btime.tv_nsec;
  return true;
}

namespace {

std::shared_mutex& SwapLock() {
  static std::shared_mutex lock;
  return lock;
}

// Every handle's versions of the file are drawn from one sequence, so a
// version one handle gave never names a state of another handle's file.
std::atomic<uint64_t> file_versions{0};

}  // namespace

std::shared_lock<std::shared_mutex> OpeningFiles() { return std::shared_lock(SwapLock()); }
std::unique_lock<std::shared_mutex> SwappingFiles() { return std::unique_lock(SwapLock()); }

sqlite3* OpenConfigured(const std::string& path, int flags) {
  StopMemoryCounting();
  // Until the log is open too: Configure reads the file.
  const std::shared_lock opening = OpeningFiles();
  sqlite3* db = nullptr;
  // A handle serves one connection at a time, on one thread at a time:
  // SQLite's own lock around every call on it (column reads included)
  // guards nothing.
  if (sqlite3_open_v2(path.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, SharedMapVfs()) != SQLITE_OK) {
    const std::string text = "cannot open " + path + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
    sqlite3_close_v2(db);
    throw DatabaseError(text);
  }
  try {
    Configure(db);
  } catch (...) {
    sqlite3_close_v2(db);
    throw;
  }
  return db;
}

Handle::Handle(sqlite3* db, FileIdentity identity, std::shared_ptr<FileWriter> writer)
    : db_(db), identity_(identity), writer_(std::move(writer)) {
  if (writer_) replacements_at_open_ = writer_->Replacements();
  // Before any statement is prepared: setting either expires those there are.
  sqlite3_set_authorizer(db_, Note, &seen_);
  if (writer_) {
    // The built-in functions would count only what ran on this handle.
    sqlite3_create_function_v2(db_, "changes", 0, SQLITE_UTF8, this, ChangesFunction, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db_, "total_changes", 0, SQLITE_UTF8, this, TotalChangesFunction, nullptr, nullptr,
                               nullptr);
    sqlite3_wal_hook(db_, NoteCommit, this);
  }
}

bool Handle::Replaced() const { return writer_ && writer_->Replacements() != replacements_at_open_; }

int Handle::NoteCommit(void* handle, sqlite3* db, const char* database, int frames) {
  // Called once the commit is visible to every reader.
  static_cast<Handle*>(handle)->writer_->NoteCommit();
  if (frames >= kAutoCheckpointFrames) sqlite3_wal_checkpoint(db, database);
  return SQLITE_OK;
}

bool Handle::StepOwn(sqlite3_stmt*& stmt, const char* sql, int* first_value) noexcept {
  if (stmt == nullptr && sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
    sqlite3_finalize(stmt);
    stmt = nullptr;
    return false;
  }
  const int rc = sqlite3_step(stmt);
  const bool stepped = rc == (first_value != nullptr ? SQLITE_ROW : SQLITE_DONE);
  if (stepped && first_value != nullptr) *first_value = sqlite3_column_int(stmt, 0);
  sqlite3_reset(stmt);
  return stepped;
}

void Handle::ReadInSnapshot() {
  if (!writer_) return;
  const uint64_t commits = writer_->Commits();
  if (snapshot_) {
    if (commits == snapshot_commits_ && !sqlite3_get_autocommit(db_)) return;
    EndSnapshot();
  }
  if (!sqlite3_get_autocommit(db_)) return;  // the connection's own transaction
  // The read transaction itself begins with the first read after it.
  if (!StepOwn(begin_, "BEGIN")) return;  // each read then runs alone
  snapshot_ = true;
  snapshot_commits_ = commits;
  try {
    snapshot_thread_ = ThisThreadsSnapshots();
    snapshot_thread_->Add(this);
  } catch (...) {
    snapshot_thread_.reset();
    EndSnapshot();  // untracked, it could hold the log for good
    throw;
  }
}

void Handle::LeaveThreadsSnapshots() noexcept {
  if (snapshot_thread_) std::exchange(snapshot_thread_, nullptr)->Remove(this);
}

void Handle::EndSnapshot() noexcept {
  LeaveThreadsSnapshots();
  if (!snapshot_) return;
  snapshot_ = false;
  version_known_ = false;
  if (sqlite3_get_autocommit(db_)) return;  // SQLite ended it on an error
  if (!StepOwn(commit_, "COMMIT")) StepOwn(rollback_, "ROLLBACK");
}

std::optional<uint64_t> Handle::FileVersion() {
  if (local_state_) return std::nullopt;
  ReadInSnapshot();
  if (!snapshot_) return std::nullopt;
  if (version_known_) return file_version_;
  // The read transaction begins with the snapshot's first read: only then
  // has SQLite looked whether the file changed since this handle last read.
  unsigned now = 0;
  int schema = 0;
  if (!StepOwn(version_probe_, "PRAGMA schema_version", &schema) ||
      sqlite3_file_control(db_, "main", SQLITE_FCNTL_DATA_VERSION, &now) != SQLITE_OK)
    return std::nullopt;
  if (data_version_ != now || schema_version_ != schema) {
    // Another schema may give other columns under the same names, or
    // none: nothing made before it is checked against it.
    if (schema_version_ != schema) DropDerived();
    data_version_ = now;
    schema_version_ = schema;
    file_version_ = file_versions.fetch_add(1, std::memory_order_relaxed) + 1;
  }
  version_known_ = true;
  return file_version_;
}

const Handle::Derived* Handle::FindDerived(std::string_view key, uint64_t version) const {
  if (version != file_version_) return nullptr;
  const auto it = derived_.find(key);
  if (it == derived_.end() || it->second.version != version) return nullptr;
  Used(it->second);
  return &it->second.made;
}

const Handle::Derived* Handle::FindEarlier(std::string_view key) {
  const auto it = derived_.find(key);
  if (it == derived_.end() || it->second.version == file_version_) return nullptr;
  if (!it->second.made.reads) {
    Erase(it);
    return nullptr;
  }
  return &it->second.made;
}

const Handle::Derived* Handle::Renew(std::string_view key, uint64_t version) {
  const auto it = derived_.find(key);
  if (it == derived_.end() || version != file_version_) return nullptr;
  it->second.version = version;
  Used(it->second);
  return &it->second.made;
}

void Handle::Forget(std::string_view key) {
  if (const auto it = derived_.find(key); it != derived_.end()) Erase(it);
}

void Handle::Erase(KeptMap::iterator kept) {
  derived_bytes_ -= kept->second.bytes;
  use_order_.erase(kept->second.use);
  derived_.erase(kept);
}

void Handle::KeepDerived(std::string_view key, uint64_t version, Derived made) {
  if (version != file_version_ || local_state_) return;
  // Reads of another handle cannot be checked again on this one.
  if (made.reads && (!made.reads->Checkable() || (made.reads->Db() != nullptr && made.reads->Db() != db_)))
    made.reads.reset();
  const size_t bytes = key.size() + made.bytes.size() + made.aside.size() + (made.object ? kKeptObjectBytes : 0) +
                       (made.reads ? made.reads->Bytes() : 0);
  if (bytes > kMostKeptBytes) return;
  auto it = derived_.find(key);
  // A key is kept once per version: who finds it kept does not make it again.
  if (it != derived_.end() && it->second.version == version) return;
  if (it != derived_.end()) Erase(it);
  while (derived_bytes_ + bytes > kMostKeptBytes && !use_order_.empty()) Erase(use_order_.front());
  const auto kept = derived_.emplace(std::string(key), Kept{std::move(made), version, bytes, {}}).first;
  kept->second.use = use_order_.insert(use_order_.end(), kept);
  derived_bytes_ += bytes;
}

bool Handle::AskedBefore(std::string_view key) {
  const size_t hash = std::hash<std::string_view>{}(key);
  size_t& slot = asked_[hash % asked_.size()];
  const bool asked = slot == hash;
  slot = hash;
  return asked;
}

void Handle::DropDerived() {
  use_order_.clear();
  derived_.clear();
  derived_bytes_ = 0;
}

void Handle::NoteWriteElsewhere(int64_t changes, int64_t total_changes, int64_t last_insert_id) {
  changes_elsewhere_ += total_changes;
  last_changes_elsewhere_ = changes;
  last_write_elsewhere_ = true;
  sqlite3_set_last_insert_rowid(db_, last_insert_id);
}

int64_t Handle::Changes() const {
  return last_write_elsewhere_ ? last_changes_elsewhere_ : sqlite3_changes64(db_);
}

int64_t Handle::TotalChanges() const { return sqlite3_total_changes64(db_) + changes_elsewhere_; }

Handle::~Handle() {
  LeaveThreadsSnapshots();
  for (auto& entry : statements_) sqlite3_finalize(entry.second.stmt);
  for (sqlite3_stmt* own : {begin_, commit_, rollback_, version_probe_}) sqlite3_finalize(own);
  sqlite3_close_v2(db_);
}

Handle::PreparedStatement Handle::Prepared(std::string_view sql) {
  if (const auto it = statements_.find(sql); it != statements_.end()) {
    sqlite3_reset(it->second.stmt);
    sqlite3_clear_bindings(it->second.stmt);
    return it->second;
  }
  if (statements_.size() >= kMaxCachedStatements) DropIdleStatements();

  sqlite3_stmt* stmt = nullptr;
  const char* tail = nullptr;
  seen_ = Seen();
  if (sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt,
                         &tail) != SQLITE_OK)
    throw DatabaseError(sqlite3_errmsg(db_));
  if (stmt == nullptr) throw DatabaseError("no statement to run");
  const bool readonly = sqlite3_stmt_readonly(stmt) != 0;
  const PreparedStatement prepared{stmt, seen_.handle_local, seen_.row_change && !seen_.anything_else && !readonly,
                                   readonly && !seen_.handle_local && !seen_.row_change && !seen_.anything_else};
  if (prepared.handle_local) {
    // What it sets or attaches may change what the handle's reads give.
    local_state_ = true;
    DropDerived();
  }

  const std::string rest(tail, sql.data() + sql.size() - tail);
  if (!OnlyBlanksAndSemicolons(rest.c_str())) {
    sqlite3_stmt* second = nullptr;
    const int rc = sqlite3_prepare_v2(db_, rest.c_str(), -1, &second, nullptr);
    sqlite3_finalize(second);
    if (rc != SQLITE_OK || second != nullptr) {
      sqlite3_finalize(stmt);
      throw DatabaseError("one statement at a time: the text holds more than one");
    }
  }
  statements_.emplace(std::string(sql), prepared);
  return prepared;
}

void Handle::DropIdleStatements() {
  std::erase_if(statements_, [](const auto& entry) {
    if (sqlite3_stmt_busy(entry.second.stmt)) return false;
    sqlite3_finalize(entry.second.stmt);
    return true;
  });
}

void Handle::ResetStatements() noexcept {
  for (sqlite3_stmt* s = sqlite3_next_stmt(db_, nullptr); s; s = sqlite3_next_stmt(db_, s)) {
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
  }
}

bool Handle::Reset() {
  ResetStatements();
  snapshot_ = false;
  version_known_ = false;
  LeaveThreadsSnapshots();
  if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  return sqlite3_get_autocommit(db_) != 0;
}

}  // namespace tarvenix::db
