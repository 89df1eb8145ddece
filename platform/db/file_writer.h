// What the writers of one database file share within the process: the gate
// at which they take turns, and the one handle every write runs on.
//
// In WAL mode SQLite drops a handle's whole page cache whenever another
// handle has committed. With each thread writing on its own handles, every
// write found its handle's cache cold and read its B-tree path again while
// the others waited for the turn; with every write on one handle, no other
// handle of the process commits, and the writer's cache stays warm from one
// write to the next. Reads outside a transaction stay on the per-thread
// handles and run in parallel.
#pragma once

#include <memory>
#include <string>

#include "platform/db/handle.h"
#include "platform/db/write_gate.h"

namespace tarvenix::db {

class FileWriter {
 public:
  FileWriter(std::string path, FileIdentity identity);
  ~FileWriter();
  FileWriter(const FileWriter&) = delete;
  FileWriter& operator=(const FileWriter&) = delete;

  WriteGate& gate() { return gate_; }
  // The handle writes run on; only for the holder of the turn. Opened at
  // the first write. Throws DatabaseError when the file at the path is no
  // longer the one this writer is for (removed or replaced meanwhile).
  Handle& handle();

 private:
  const std::string path_;
  const FileIdentity identity_;
  WriteGate gate_;
  std::unique_ptr<Handle> handle_;
};

// The writer of the file with that identity, shared by every handle on it
// for as long as any of them is open.
std::shared_ptr<FileWriter> FileWriterOf(const std::string& path, const FileIdentity& identity);

// Holds a file's turn: for one statement that writes outside a
// transaction, or from BEGIN to the end of a transaction.
class WriteTurn {
 public:
  WriteTurn() = default;
  ~WriteTurn() { Release(); }
  WriteTurn(WriteTurn&& other) noexcept;
  WriteTurn& operator=(WriteTurn&& other) noexcept;

  // Waits for the turn; when it does not come in time, throws the
  // DatabaseError SQLite gives for a file that stays busy.
  void Take(FileWriter& file);
  void Release();
  bool held() const { return file_ != nullptr; }

 private:
  FileWriter* file_ = nullptr;
};

}  // namespace tarvenix::db
