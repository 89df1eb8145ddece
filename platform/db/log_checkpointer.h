// Copies a database file's write-ahead log back into the file, on a thread
// of its own, and has the log start over before it grows long.
//
// The copying flushes both files to disk, milliseconds at a time. Done by
// the page that had just written, that page's answer would wait for it,
// and so would the requests queued behind its thread: under a load of
// views the slowest answers would be those.
#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/db/handle.h"
#include "platform/db/write_gate.h"

namespace tarvenix::db {

class LogCheckpointer {
 public:
  // What SQLite's automatic checkpoint waits for.
  static constexpr int kCheckpointFrames = 1000;
  // A log this long has not started over since it was last copied back:
  // readers were in it every time, or writes came while it was copied, as
  // they always do under a steady load. Its writers then wait once while
  // it starts over.
  static constexpr int kRestartFrames = 16 * kCheckpointFrames;
  // A log this long has outgrown the start-over because the thread did not
  // get to run (a busy machine): a writer that finds it so waits for the
  // copy under way, so the log stays bounded however the threads are run.
  static constexpr int kWaitFrames = kRestartFrames + 2 * kCheckpointFrames;

  // `gate` is the file's: the writers wait at it while the log starts over.
  LogCheckpointer(std::string path, FileIdentity identity, WriteGate& gate);
  // Lets a copy under way end, then stops the thread.
  ~LogCheckpointer();
  LogCheckpointer(const LogCheckpointer&) = delete;
  LogCheckpointer& operator=(const LogCheckpointer&) = delete;

  // From the writer's commit hook, for its commits only, one at a time:
  // the frames in the log after the commit.
  void NoteLogFrames(int frames);

  // Wakes the thread (started at the first call that finds a copy due)
  // once the log has grown by a checkpoint's worth since the last copy or
  // has started over since; costs a few loads otherwise. Past kWaitFrames
  // it waits for the copy to end. Called outside the write turn.
  void CheckpointIfDue() noexcept;

  // Another file has taken the place of the file under its name (a
  // restore), with a log of its own that begins empty: the next copy is
  // made on a handle opened on it.
  void FileReplaced() noexcept;

 private:
  bool Due() const;
  void Run();
  void Checkpoint() noexcept;
  // The frames the checkpointer has copied back, after a passive copy.
  int CopyPassively();
  // After a copy that left next to nothing behind: has the log start
  // over, unless writers are waiting or a reader is in it.
  void StartLogOverIfIdle(int copied);
  // Has the log start over from its beginning, holding the turn meanwhile
  // and waiting a little for the readers in it. Both throw DatabaseError
  // when the turn does not come.
  void RestartLog();

  const std::string path_;
  const FileIdentity identity_;
  WriteGate& gate_;

  std::atomic<int> log_frames_{0};    // frames in the log after the last commit
  std::atomic<int> log_restarts_{0};  // times the log started over from its beginning
  // The log's length and restarts at the last copy.
  std::atomic<int> checkpointed_frames_{0};
  std::atomic<int> checkpointed_restarts_{0};

  std::mutex mutex_;
  std::condition_variable asked_;
  std::condition_variable copied_;  // a copy asked for has ended
  bool wanted_ = false;    // a copy is asked for or under way
  bool reopen_ = false;    // handle_ is on a file that was replaced
  bool stopping_ = false;
  std::thread thread_;
  std::unique_ptr<Handle> handle_;  // the thread's own
};

}  // namespace tarvenix::db
