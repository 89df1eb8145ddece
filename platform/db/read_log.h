// The reads a block of an answer makes while it is made, each with the rows
// it gave as far as the block stepped. A block built from those rows alone
// (and from what its key names) comes out the same while every read still
// gives the same rows, whoever has written to the file meanwhile: a view
// counted, a reply posted elsewhere. Reading again is cheaper than building
// again, so kept blocks outlive the writes that do not touch them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/connection.h"

struct sqlite3;
struct sqlite3_stmt;

namespace tarvenix::db {

class ReadLog {
 public:
  // While it lasts, the reads this thread makes are written to `log`; an
  // outer recording gets them too when it ends. Reads of another handle
  // than the first, and anything but a read, make the log uncheckable.
  class Recording {
   public:
    explicit Recording(ReadLog& log);
    ~Recording();
    Recording(const Recording&) = delete;
    Recording& operator=(const Recording&) = delete;

   private:
    ReadLog& log_;
    ReadLog* outer_;
  };

  // The log can be checked by reading again: every read was a plain query
  // of one handle, and each got its rows without failing.
  bool Checkable() const;
  // The handle it read from; null when it read nothing.
  sqlite3* Db() const { return db_; }
  size_t Bytes() const { return bytes_; }

  // Whether each read, run again in order, gives the rows it gave. `prepare`
  // gives the statement for a text, reset, on the handle read from, or
  // throws.
  bool StillGives(const std::function<sqlite3_stmt*(std::string_view sql)>& prepare) const;

  // Where the data layer prepares and steps statements; nothing while no
  // log records on this thread. A statement is told once bound: a plain
  // read is recorded, anything else makes the log uncheckable.
  static void Began(sqlite3_stmt* stmt, std::string_view sql, const Params& params, bool plain_read);
  static void Row(sqlite3_stmt* stmt);
  // It stepped to its end.
  static void Done(sqlite3_stmt* stmt);
  // It was stepped no further than its last row recorded.
  static void Stopped(sqlite3_stmt* stmt);
  // Anything that is no plain read (a write, the bare handle taken): what
  // the block makes may then depend on more than its reads.
  static void Unrecordable();
  // A kept block written into the one being made: its reads are the maker's
  // too; null when it cannot be checked.
  static void Include(const ReadLog* kept);

 private:
  struct Read {
    std::string sql;
    Params params;
    int columns = 0;
    int64_t rows = 0;
    bool ended = false;  // its end (done or stopped) was seen
    bool done = false;   // stepped to SQLITE_DONE
    std::string image;   // the rows, column by column
  };
  static void Ended(sqlite3_stmt* stmt, bool done);
  void Break();
  void Append(const ReadLog& inner);
  Read* Current(sqlite3_stmt* stmt);

  std::vector<Read> reads_;
  sqlite3_stmt* current_ = nullptr;  // the statement of reads_.back(), while it is stepped
  sqlite3* db_ = nullptr;
  size_t bytes_ = 0;
  bool broken_ = false;
};

}  // namespace tarvenix::db
