#include "platform/db/handle_pool.h"

#include <sqlite3.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/db/connection.h"

namespace tarvenix::db {
namespace {

// Writers wait this long for one another before a statement fails.
constexpr int kBusyTimeoutMs = 5000;
// A page holds two connections at once; a few more cover nested work.
constexpr size_t kIdleHandlesPerFile = 4;
// Pages build some statements from changing text (SQL console, searches);
// beyond this many the idle ones are let go.
constexpr size_t kMaxCachedStatements = 256;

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

// SQLite counts the memory it holds under one lock of the whole process,
// taken on every allocation; this build of it has no per-handle allocator
// in front of malloc, so every thread reading rows would queue there.
// Nothing here reads those figures. It can only be switched off before
// SQLite starts: whatever started it first keeps the counting.
void StopMemoryCounting() {
  static std::once_flag once;
  std::call_once(once, [] { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });
}

std::unique_ptr<Handle> OpenHandle(const std::string& path, int flags, FileIdentity id, bool setup) {
  StopMemoryCounting();
  sqlite3* db = nullptr;
  // A handle serves one connection at a time, on one thread: SQLite's own
  // lock around every call on it (column reads included) guards nothing.
  const int rc = sqlite3_open_v2(path.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
  // A set-up handle may just have created the file; only now has it an identity.
  if (rc != SQLITE_OK || (setup && !Identify(path, id))) {
    const std::string text = "cannot open " + path + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
    sqlite3_close_v2(db);
    throw DatabaseError(text);
  }
  auto handle = std::make_unique<Handle>(db, id);
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  UseWriteAheadLog(db);
  if (sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK)
    Fail(db, "synchronous");
  return handle;
}

class ThreadPool {
 public:
  ThreadPool();
  ~ThreadPool();

  std::unique_ptr<Handle> Take(const std::string& key, const FileIdentity& id) {
    const auto it = idle_.find(key);
    if (it == idle_.end()) return nullptr;
    auto& handles = it->second;
    // Handles on a file that was since removed or replaced see the old file.
    std::erase_if(handles, [&](const std::unique_ptr<Handle>& h) { return !(h->identity() == id); });
    if (handles.empty()) return nullptr;
    auto handle = std::move(handles.back());
    handles.pop_back();
    return handle;
  }

  void Give(const std::string& key, std::unique_ptr<Handle> handle) {
    if (!handle->Reset()) return;
    auto& handles = idle_[key];
    if (handles.size() < kIdleHandlesPerFile) handles.push_back(std::move(handle));
  }

  void Drop(const std::string& key) { idle_.erase(key); }

 private:
  std::map<std::string, std::vector<std::unique_ptr<Handle>>, std::less<>> idle_;
};

// Trivially destructible, so both stay readable while the thread's other
// thread-local objects (possibly connections) are destroyed.
thread_local ThreadPool* t_live_pool = nullptr;
thread_local bool t_pool_gone = false;

ThreadPool::ThreadPool() { t_live_pool = this; }
ThreadPool::~ThreadPool() {
  t_live_pool = nullptr;
  t_pool_gone = true;
}

ThreadPool* ThisThreadPool() {
  if (t_pool_gone) return nullptr;
  thread_local ThreadPool pool;
  return &pool;
}

}  // namespace

Handle::Handle(sqlite3* db, FileIdentity identity)
    : db_(db), identity_(identity), write_gate_(&WriteGateOf(identity)) {}

Handle::~Handle() {
  for (auto& entry : statements_) sqlite3_finalize(entry.second);
  sqlite3_close_v2(db_);
}

sqlite3_stmt* Handle::Statement(std::string_view sql) {
  if (const auto it = statements_.find(sql); it != statements_.end()) {
    sqlite3_reset(it->second);
    sqlite3_clear_bindings(it->second);
    return it->second;
  }
  if (statements_.size() >= kMaxCachedStatements) DropIdleStatements();

  sqlite3_stmt* stmt = nullptr;
  const char* tail = nullptr;
  if (sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt,
                         &tail) != SQLITE_OK)
    throw DatabaseError(sqlite3_errmsg(db_));
  if (stmt == nullptr) throw DatabaseError("no statement to run");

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
  statements_.emplace(std::string(sql), stmt);
  return stmt;
}

void Handle::DropIdleStatements() {
  std::erase_if(statements_, [](const auto& entry) {
    if (sqlite3_stmt_busy(entry.second)) return false;
    sqlite3_finalize(entry.second);
    return true;
  });
}

bool Handle::Reset() {
  for (sqlite3_stmt* s = sqlite3_next_stmt(db_, nullptr); s; s = sqlite3_next_stmt(db_, s)) {
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
  }
  if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  return sqlite3_get_autocommit(db_) != 0;
}

PooledHandle::PooledHandle(std::unique_ptr<Handle> handle, std::string key, void* pool)
    : handle_(std::move(handle)), key_(std::move(key)), pool_(pool) {}

PooledHandle::~PooledHandle() {
  // Only the lending thread's own pool may take it back; anywhere else
  // (another thread, the thread's end) the handle is closed.
  if (pool_ != nullptr && pool_ == t_live_pool)
    static_cast<ThreadPool*>(pool_)->Give(key_, std::move(handle_));
}

std::unique_ptr<PooledHandle> AcquireHandle(const std::string& path) {
  ThreadPool* pool = ThisThreadPool();
  FileIdentity id;
  if (!Identify(path, id)) {
    if (pool) pool->Drop(path);
    throw DatabaseError("database file not found: " + path);
  }
  std::unique_ptr<Handle> handle = pool ? pool->Take(path, id) : nullptr;
  if (!handle) handle = OpenHandle(path, SQLITE_OPEN_READWRITE, id, false);
  return std::make_unique<PooledHandle>(std::move(handle), path, pool);
}

std::unique_ptr<PooledHandle> OpenSetupHandle(const std::string& path) {
  auto handle = OpenHandle(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, FileIdentity{}, true);
  return std::make_unique<PooledHandle>(std::move(handle), path, nullptr);
}

}  // namespace tarvenix::db
