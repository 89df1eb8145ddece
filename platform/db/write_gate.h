// Writers of one database file take turns inside the process before they
// reach SQLite. SQLite lets one writer in at a time and makes the others
// poll with sleeps of 1 ms growing to 100 ms; under a load of writing
// requests (every view of a notice counts) that polling, not the writing,
// is what the requests wait for. A turn here is handed on the moment the
// writer before is done.
#pragma once

#include <mutex>

struct sqlite3;
struct sqlite3_stmt;

namespace tarvenix::db {

struct FileIdentity;

// The gate of one file; recursive, so that a thread whose transaction is
// open on one connection and that writes through another still reaches
// SQLite (which then reports the file busy, as it always did).
using WriteGate = std::recursive_timed_mutex;

// The gate of the file with that identity, the same for every handle on it.
WriteGate& WriteGateOf(const FileIdentity& identity);

// Holds the file's gate while one statement that writes runs outside a
// transaction, or from BEGIN to the transaction's end.
class WriteTurn {
 public:
  WriteTurn() = default;
  ~WriteTurn() { Release(); }
  WriteTurn(const WriteTurn&) = delete;
  WriteTurn& operator=(const WriteTurn&) = delete;

  // Waits for the gate (as long as SQLite would wait for the file, then
  // goes on without it and leaves the waiting to SQLite).
  void Take(WriteGate& gate);
  // Takes the gate when `stmt` writes and `db` is outside a transaction.
  void TakeFor(WriteGate& gate, sqlite3* db, sqlite3_stmt* stmt);
  void Release();

 private:
  WriteGate* held_ = nullptr;
};

}  // namespace tarvenix::db
