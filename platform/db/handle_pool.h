// Open SQLite handles, kept per thread and reused by later connections to
// the same file, each with its cache of prepared statements. Opening a file
// costs far more than a page's queries, and every request opens two
// connections; reuse is invisible to pages because a handle goes back to
// the pool only after it was reset.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/db/write_gate.h"

struct sqlite3;
struct sqlite3_stmt;

namespace tarvenix::db {

// Which file a handle was opened on; a file removed and created again, or
// replaced by a copy, has another identity.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  int64_t birth_ns = 0;
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

class Handle {
 public:
  Handle(sqlite3* db, FileIdentity identity);
  ~Handle();
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;

  sqlite3* db() const { return db_; }
  const FileIdentity& identity() const { return identity_; }
  // The gate that writers of this handle's file take turns at.
  WriteGate& write_gate() const { return *write_gate_; }

  // The prepared statement for `sql`, from the cache or newly prepared;
  // reset and without bindings. Throws DatabaseError.
  sqlite3_stmt* Statement(std::string_view sql);
  // Makes the handle as good as new for the next connection: statements
  // reset, bindings cleared, an open transaction rolled back. False when
  // the handle cannot be made clean (it is then closed, not reused).
  bool Reset();

 private:
  void DropIdleStatements();

  sqlite3* db_;
  FileIdentity identity_;
  WriteGate* write_gate_;
  std::map<std::string, sqlite3_stmt*, std::less<>> statements_;
};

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
// A handle of its own (never pooled) on `path`, creating the file when it
// is missing. For setting up a database, not for pages.
std::unique_ptr<PooledHandle> OpenSetupHandle(const std::string& path);

}  // namespace tarvenix::db
