// A connection to the site's SQLite database, opened with the connection
// texts the pages were written with. Underneath, open SQLite handles (and
// their prepared statements) are kept per thread and reused; a page sees a
// fresh connection every time.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/write_gate.h"
#include "platform/text/variant.h"

struct sqlite3;
struct sqlite3_stmt;

namespace tarvenix {

using Params = std::vector<Variant>;

// A failure of the data layer; its what() is the description for the log.
class DatabaseError : public ScriptError {
 public:
  using ScriptError::ScriptError;
};

namespace db {
class PooledHandle;  // defined in the implementation
}

class Connection {
 public:
  Connection();
  ~Connection();  // closes when still open
  Connection(Connection&&) noexcept;
  Connection& operator=(Connection&&) noexcept;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Accepts "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=<path>" and
  // "driver={Microsoft Access Driver (*.mdb)};dbq=<path>" (keys ignoring
  // case), or a bare path. A missing file fails and is not created.
  void Open(std::string_view connection_text);
  // Closing a connection that is not open throws, as the pages expect.
  void Close();
  bool IsOpen() const;

  // Runs one statement with bound parameters ("?"); returns changed rows
  // (0 for a query, whose rows are dropped).
  int64_t Execute(std::string_view sql, const Params& params = {});
  // First column of the first row, empty when there is no row.
  Variant Scalar(std::string_view sql, const Params& params = {});
  int64_t LastInsertId() const;

  // BEGIN IMMEDIATE ... COMMIT. A Transaction not committed rolls back.
  class Transaction {
   public:
    explicit Transaction(Connection& c);
    ~Transaction();
    void Commit();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

   private:
    Connection* conn_;
    bool done_ = false;
    db::WriteTurn turn_;  // the file's writers wait here, not in SQLite
  };

  // For the record set and the layer's own use; throws when not open.
  sqlite3* Handle() const;
  // A prepared statement from the handle's cache, reset and with `params`
  // bound; exactly one statement, taking exactly params.size() values.
  // Valid until the next Prepare of the same text on this connection.
  // Throws DatabaseError with SQLite's message on failure.
  sqlite3_stmt* Prepare(std::string_view sql, const Params& params);
  // The file this connection opened.
  const std::string& Path() const;
  // The gate at which the writers of this connection's file take turns.
  db::WriteGate& WriteGate() const;

 private:
  friend Connection OpenForSetup(const std::string& path);

  std::unique_ptr<db::PooledHandle> handle_;
  std::string path_;
};

// Binds one value to a statement parameter (1-based): empty and null as
// NULL, numbers as numbers, dates as their canonical text, yes/no as 1/0.
void BindVariant(sqlite3_stmt* stmt, int index, const Variant& value);
// Reads one column of the current row as a variant.
Variant ColumnVariant(sqlite3_stmt* stmt, int column);

// Opens (creating when missing) a file for the program's own set-up work:
// creating the schema, benchmarks. Not for pages. Its handle is its own,
// never pooled.
Connection OpenForSetup(const std::string& path);

}  // namespace tarvenix
