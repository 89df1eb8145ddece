// A connection to the site's SQLite database, opened with the connection
// texts the pages were written with. Underneath, open SQLite handles (and
// their prepared statements) are kept per thread and reused; a page sees a
// fresh connection every time.
//
// Writes: every write of the process runs on one writer handle per file,
// in turns, and commits are grouped so that one flush to disk serves many
// (write_gate.h explains how). When a write or Transaction::Commit()
// returns, it is on disk: a power cut loses nothing answered (with the
// DatabaseSynchronous setting NORMAL, only a crash of the program does not;
// a power cut may take the last commits).
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/handle.h"
#include "platform/db/variant_values.h"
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
class PooledHandle;
enum class StatementUse;
struct StatementOutcome;
}  // namespace db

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
  // Opens on the file `opened` has open, as a page opens a second
  // connection beside its first: the look-up of the file made for that one
  // serves this one too. `opened` must be open.
  void OpenBeside(const Connection& opened);
  // Closing a connection that is not open throws, as the pages expect.
  void Close();
  bool IsOpen() const;

  // Runs one statement with bound parameters ("?"); returns changed rows
  // (0 for a query, whose rows are dropped).
  int64_t Execute(std::string_view sql, const Params& params = {});
  // First column of the first row, empty when there is no row.
  Variant Scalar(std::string_view sql, const Params& params = {});
  // The rowid of this connection's last insert.
  int64_t LastInsertId() const;

  // What is made from the file's tables alone, kept on the connection's
  // handle while the file is unchanged (see db::Handle::FileVersion), or
  // while the reads it was made from give the same rows. No version in a
  // transaction, on a set-up connection or a closed one.
  std::optional<uint64_t> FileVersion();
  const db::Handle::Derived* FindDerived(std::string_view key, uint64_t version);
  // Whether the reads, made on this connection's file before, give the
  // same rows in this connection's read snapshot now.
  bool ReadsStillGive(const db::ReadLog& reads);
  void KeepDerived(std::string_view key, uint64_t version, db::Handle::Derived made);
  // See db::Handle::AskedBefore; false when closed.
  bool AskedBefore(std::string_view key);
  // Whether a restore is putting another file in this one's place now
  // (db::FileWriter::BeingReplaced); false when closed.
  bool FileBeingReplaced() const;

  // BEGIN IMMEDIATE ... COMMIT, as a savepoint in the batch of grouped
  // commits on the file's writer. A Transaction not committed rolls back
  // to its savepoint: its writes alone are undone. Until it ends, the
  // connection holds its file's write turn, and all its statements, reads
  // included, run on the file's writer handle, so its reads see its own
  // writes and the batch's earlier ones. Commit() returns once the batch
  // is committed, and throws DatabaseError when it was not.
  class Transaction {
   public:
    explicit Transaction(Connection& c);
    ~Transaction();
    void Commit();
    // The same, telling `visible` as soon as what it wrote is seen by every
    // reader that begins after (true) or was undone (false), before it is on
    // disk: for writes no visitor was told were stored, whose readers need
    // not wait for the disk.
    void Commit(const std::function<void(bool)>& visible);
    // The same, returning once the commit is seen when no one else's work
    // was in its batch: the next flush of the file takes it to disk. For a
    // run of such writes (a store in slices) that need one flush, at its
    // end, instead of one each.
    void CommitSeen(const std::function<void(bool)>& visible);
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

   private:
    friend class Connection;
    void Commit(const std::function<void(bool)>& visible, bool seen_only);
    Connection* conn_;  // null once the connection itself is gone
    bool done_ = false;
  };

  // The handle this connection's statements run on now (the writer's in a
  // transaction); for the layer's own use, which may step anything on it.
  // Throws when not open.
  sqlite3* Handle();
  // A prepared statement from that handle's cache, reset and with `params`
  // bound; exactly one statement, taking exactly params.size() values.
  // Valid until the next Prepare of the same text on this connection.
  // Throws DatabaseError with SQLite's message on failure.
  sqlite3_stmt* Prepare(std::string_view sql, const Params& params);
  // The file this connection opened.
  const std::string& Path() const;

 private:
  friend Connection OpenForSetup(const std::string& path);

  // When another file has taken the place of the one the connection's
  // handle is on (a restore), and no transaction of it is under way:
  // the connection goes on with a handle on the file now at its path.
  // What runs on the old handle (a record set being read) goes on there.
  void FollowReplacedFile();
  db::Handle& Reader() const;
  // Where this connection's writes run: the file's shared writer handle,
  // or a set-up connection's own.
  db::Handle& WriterHandle() const;
  db::Handle& Current() const;
  // A statement for the connection's own handle, its reads sharing the
  // handle's read transaction (see Handle::ReadInSnapshot).
  db::Handle::PreparedStatement PrepareOnReader(std::string_view sql);
  // Ends the connection's read transaction before its handle goes back.
  void EndReading() noexcept;
  // Takes the write turn for a transaction; false when this connection's
  // own transaction holds it already.
  bool BeginWriting();
  // Ends the transaction: its writes kept in the batch (`keep`) or undone,
  // and the turn given up; once kept, returns when the batch is committed,
  // with the error when it was not. Nothing when no transaction is open.
  std::optional<std::string> EndWriting(bool keep, const std::function<void(bool)>* visible = nullptr,
                                        bool seen_only = false) noexcept;
  // Runs one statement on the handle that must run it.
  db::StatementOutcome Run(std::string_view sql, const Params& params, db::StatementUse use);

  std::unique_ptr<db::PooledHandle> handle_;
  // Handles left for the file now at the path, kept until the connection
  // closes.
  std::vector<std::unique_ptr<db::PooledHandle>> left_;
  std::string path_;
  bool own_writer_ = false;        // a set-up connection writes on its own handle
  db::WriteTurn turn_;             // held from BEGIN to the end of a transaction
  db::Handle* writing_ = nullptr;  // the handle a transaction runs on, while it lasts
  // The Transaction begun on this connection, told when the connection
  // goes first, so that its end touches nothing that is gone.
  Transaction* transaction_ = nullptr;
  // The rowid of this connection's last insert, whichever handle ran it.
  int64_t last_insert_id_ = 0;
};

// Opens (creating when missing) a file for the program's own set-up work:
// creating the schema, benchmarks. Not for pages. Its handle is its own,
// never pooled.
Connection OpenForSetup(const std::string& path);

}  // namespace tarvenix
