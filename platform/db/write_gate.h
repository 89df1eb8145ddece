// Writers of one database file take turns inside the process before they
// reach SQLite. SQLite lets one writer in at a time and makes the others
// poll with sleeps of 1 ms growing to 100 ms; under a load of writing
// requests (every view of a notice counts) that polling, not the writing,
// is what the requests wait for. A turn here is handed on the moment the
// writer before is done.
#pragma once

#include <condition_variable>
#include <mutex>

namespace tarvenix::db {

// The gate of one file. A turn belongs to whoever took it, not to a
// thread: a connection that wants to write while another connection of
// its own thread holds the turn waits and is told the file is busy, as
// SQLite would tell it, instead of joining the other's work.
class WriteGate {
 public:
  // Waits as long as SQLite would wait for the file; false when the turn
  // did not come in that time.
  bool Take();
  void Release();

 private:
  std::mutex mutex_;
  std::condition_variable released_;
  bool taken_ = false;
};

}  // namespace tarvenix::db
