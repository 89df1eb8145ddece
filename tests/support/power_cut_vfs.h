// A power cut, for tests of what the data layer promises on disk.
//
// A SQLite VFS in front of the system's own, registered as the default
// while a PowerCutVfs lives. Every write goes through to the real file, and
// the shim remembers, per file, what each write since that file's last
// sync overwrote. Cut() copies the files as the disk might hold them had
// the power gone at that instant: each write since the file's last sync
// undone, or, when torn, kept whole, dropped or kept up to a random
// 512-byte boundary (a disk may write back in any order what it was not
// told to flush). The "-shm" index lives in memory and is not copied.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

namespace tarvenix::testing {

class PowerCutVfs {
 public:
  // Registers the shim as SQLite's default VFS. Files opened through it
  // stay valid after it goes (the shim's state lives as long as the
  // process); it just stops being the default.
  PowerCutVfs();
  ~PowerCutVfs();
  PowerCutVfs(const PowerCutVfs&) = delete;
  PowerCutVfs& operator=(const PowerCutVfs&) = delete;

  // Copies `files` (missing ones skipped) into `folder` under their own
  // names, as a power cut now would leave them. Every write waits
  // meanwhile, and `at_cut` runs while they wait: what it notes happened
  // before the cut. `seed` chooses what a torn cut keeps.
  void Cut(const std::vector<std::filesystem::path>& files, const std::filesystem::path& folder, bool torn,
           uint32_t seed, const std::function<void()>& at_cut);

  // Writes not yet synced, over every file: a cut with none shows nothing.
  size_t UnsyncedWrites() const;

  // While held, every sync waits before it begins, as on a slow disk;
  // released, they all go on.
  void HoldSyncs();
  void ReleaseSyncs();
  // Syncs waiting now.
  size_t HeldSyncs() const;

  // While held, the write of a commit's last frame to a write-ahead log
  // waits: the commit stays open, in its writer's turn, until released.
  void HoldCommits();
  void ReleaseCommits();
  // Commits waiting now.
  size_t HeldCommits() const;
};

}  // namespace tarvenix::testing
