#include "platform/db/file_watch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <mutex>
#include <unordered_map>

namespace tarvenix::db {
namespace {

constexpr uint32_t kFolderChanges = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ATTRIB |
                                    IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

class FolderWatches {
 public:
  FolderWatches() : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}
  ~FolderWatches() {
    if (fd_ >= 0) ::close(fd_);
  }

  // Reads what happened since the last call; any event (or a lost one)
  // moves the generation.
  uint64_t Generation() {
    if (fd_ < 0) return 0;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
      const ssize_t n = ::read(fd_, buffer, sizeof buffer);
      if (n <= 0) break;
      generation_.fetch_add(1, std::memory_order_acq_rel);
      // A watch the kernel dropped (its folder gone) is set again on use.
      for (ssize_t at = 0; at < n;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        // A folder moved away keeps its watch, which no longer watches
        // the path: it is dropped and the path watched again on use.
        if (event->mask & IN_MOVE_SELF) ::inotify_rm_watch(fd_, event->wd);
        if (event->mask & (IN_IGNORED | IN_MOVE_SELF)) Forget(event->wd);
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
    return generation_.load(std::memory_order_acquire);
  }

  // Watches every folder on the way to the file at the absolute `path`:
  // a folder on it renamed, removed or replaced changes what the path
  // names as much as the file itself. False when one cannot be watched.
  bool WatchFoldersOf(const std::string& path) {
    if (fd_ < 0 || path.empty() || path.front() != '/') return false;
    std::lock_guard lock(mutex_);
    for (size_t slash = 0; (slash = path.find('/', slash + 1)) != std::string::npos;)
      if (!WatchLocked(path.substr(0, slash))) return false;
    return WatchLocked("/");
  }

 private:
  bool WatchLocked(const std::string& folder) {
    if (watched_.contains(folder)) return true;
    const int wd = ::inotify_add_watch(fd_, folder.c_str(), kFolderChanges);
    if (wd < 0) return false;
    watched_[folder] = wd;
    return true;
  }

  void Forget(int wd) {
    std::lock_guard lock(mutex_);
    std::erase_if(watched_, [wd](const auto& entry) { return entry.second == wd; });
  }

  const int fd_;
  std::atomic<uint64_t> generation_{1};
  std::mutex mutex_;
  std::unordered_map<std::string, int> watched_;
};

FolderWatches& Watches() {
  static FolderWatches watches;
  return watches;
}

struct LastLookUp {
  std::string path;
  FileIdentity id;
  uint64_t generation = 0;  // none yet
};

}  // namespace

bool IdentifyWatched(const std::string& path, FileIdentity& id) {
  FolderWatches& watches = Watches();
  thread_local LastLookUp last;
  const uint64_t now = watches.Generation();
  if (now != 0 && last.generation == now && last.path == path) {
    id = last.id;
    return true;
  }
  // Watched before the look-up: a change after it moves the generation.
  const bool watched = watches.WatchFoldersOf(path);
  const uint64_t before = watched ? watches.Generation() : 0;
  if (!Identify(path, id)) return false;
  if (before != 0) {
    last.path = path;
    last.id = id;
    last.generation = before;
  }
  return true;
}

}  // namespace tarvenix::db
