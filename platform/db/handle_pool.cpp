#include "platform/db/handle_pool.h"

#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/file_writer.h"

namespace tarvenix::db {
namespace {

// A page holds two connections at once; a few more cover nested work.
constexpr size_t kIdleHandlesPerFile = 4;

class ThreadPool {
 public:
  ThreadPool();
  ~ThreadPool();

  std::unique_ptr<Handle> Take(const std::string& key, const FileIdentity& id) {
    const auto it = idle_.find(key);
    if (it == idle_.end()) return nullptr;
    auto& handles = it->second;
    // Handles on a file that was since removed or replaced see the old file.
    std::erase_if(handles, [&](const std::unique_ptr<Handle>& h) { return !(h->identity() == id) || h->Replaced(); });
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
  return AcquireHandle(path, id);
}

std::unique_ptr<PooledHandle> AcquireHandle(const std::string& path, const FileIdentity& id) {
  ThreadPool* pool = ThisThreadPool();
  std::unique_ptr<Handle> handle = pool ? pool->Take(path, id) : nullptr;
  if (!handle) {
    std::shared_ptr<FileWriter> writer = FileWriterOf(path, id);
    handle = std::make_unique<Handle>(OpenConfigured(path, SQLITE_OPEN_READWRITE), id, std::move(writer));
  }
  return std::make_unique<PooledHandle>(std::move(handle), path, pool);
}

std::unique_ptr<PooledHandle> OpenSetupHandle(const std::string& path) {
  sqlite3* db = OpenConfigured(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  // It may just have created the file; only now has the file an identity.
  FileIdentity id;
  if (!Identify(path, id)) {
    sqlite3_close_v2(db);
    throw DatabaseError("cannot open " + path + ": not a regular file");
  }
  auto handle = std::make_unique<Handle>(db, id, FileWriterOf(path, id));
  return std::make_unique<PooledHandle>(std::move(handle), path, nullptr);
}

}  // namespace tarvenix::db
