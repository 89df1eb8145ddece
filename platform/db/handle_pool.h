// Open SQLite handles, kept per thread and reused by later connections to
// the same file, each with its cache of prepared statements. Opening a file
// costs far more than a page's queries, and every request opens two
// connections; reuse is invisible to pages because a handle goes back to
// the pool only after it was reset.
#pragma once

#include <memory>
#include <string>

#include "platform/db/handle.h"

namespace tarvenix::db {

// A handle lent to one connection; gives it back to its thread's pool
// when destroyed.
class PooledHandle {
 public:
  PooledHandle(std::unique_ptr<Handle> handle, std::string key, void* pool);
  ~PooledHandle();
  PooledHandle(const PooledHandle&) = delete;
  PooledHandle& operator=(const PooledHandle&) = delete;

  Handle& get() { return *handle_; }

 private:
  std::unique_ptr<Handle> handle_;
  std::string key_;
  void* pool_;  // the pool of the thread that lent it; null: close on release
};

// A handle on the existing file at `path`, which must be absolute. Throws
// DatabaseError when the file is missing (nothing is created).
std::unique_ptr<PooledHandle> AcquireHandle(const std::string& path);
// The same for a file whose identity the caller has just read.
std::unique_ptr<PooledHandle> AcquireHandle(const std::string& path, const FileIdentity& id);
// A handle of its own (never pooled) on `path`, creating the file when it
// is missing. For setting up a database, not for pages.
std::unique_ptr<PooledHandle> OpenSetupHandle(const std::string& path);

}  // namespace tarvenix::db
