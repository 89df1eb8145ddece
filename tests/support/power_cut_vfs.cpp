/*
 * Forwards SQLite's file calls to the system's VFS and keeps, per file name, a list of what each
 * write and truncation since the last sync replaced. Write and Truncate add to the list, and a
 * successful Sync or a Delete drops it. Cut() reads the real files and works the lists backwards
 * on copies in memory, so the live files stay untouched. Syncs and commits can also be made to
 * wait, on a second mutex taken and released before the first. All of this state sits in one
 * Shared object that the VFS functions and PowerCutVfs use alike.
 */
#include "support/power_cut_vfs.h"

#include <sqlite3.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tarvenix::testing {
namespace {

namespace fs = std::filesystem;

// What one write (or truncation) since the file's last sync replaced.
struct Undo {
  bool truncation = false;
  int64_t offset = 0;   // of the write; the new size of a truncation
  int64_t length = 0;   // bytes written
  int64_t old_size = 0;  // the file's size before
  std::string old_bytes;  // what stood in [offset, offset + length) below old_size; a truncation's cut tail
};

// `hold_mutex` guards the two hold flags and their counters, `mutex` guards `unsynced` and
// `registered`. They are apart so that a sync or commit can wait for its release while other
// writes, and Cut(), go on.
struct Shared {
  std::mutex hold_mutex;  // never taken while `mutex` is held
  std::condition_variable hold_released;
  bool holding = false;
  size_t held = 0;
  bool holding_commits = false;
  size_t held_commits = 0;
  std::mutex mutex;
  std::map<std::string, std::vector<Undo>> unsynced;  // by file name
  sqlite3_vfs* real = nullptr;
  sqlite3_vfs vfs{};
  sqlite3_io_methods methods{};
  bool registered = false;
};

Shared& State() {
  static Shared* shared = new Shared;  // outlives every file opened through it
  return *shared;
}

// Lies at the start of the raw memory SQLite allocates for a file, with the real VFS's file object
// right behind it. `base` must stay first for the casts to work, and `name` is built and destroyed
// by hand, in Open and Close.
struct ShimFile {
  sqlite3_file base;
  sqlite3_file* real;
  std::string name;  // empty: a file without a name (temporary)
};

sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<ShimFile*>(file)->real; }

int64_t SizeOf(sqlite3_file* real) {
  sqlite3_int64 size = 0;
  real->pMethods->xFileSize(real, &size);
  return size;
}

int Close(sqlite3_file* file) {
  auto* shim = reinterpret_cast<ShimFile*>(file);
  const int rc = shim->real->pMethods->xClose(shim->real);
  // SQLite frees the memory without running destructors. The records of unsynced writes stay under
  // the file's name, so a cut after the close still undoes them.
  shim->name.~basic_string();
  return rc;
}

int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
  return Real(file)->pMethods->xRead(Real(file), buffer, amount, offset);
}

// The header of a log frame that ends a commit: 24 bytes, the file's size
// in pages after the commit at bytes 4 to 7 (zero in the other frames).
bool EndsACommit(const ShimFile& shim, const void* buffer, int amount) {
  constexpr std::string_view kLog = "-wal";
  if (amount != 24 || shim.name.size() < kLog.size() || !shim.name.ends_with(kLog)) return false;
  const auto* bytes = static_cast<const unsigned char*>(buffer);
  // One byte other than zero is enough, so the byte order does not matter: a commit that leaves 5
  // pages has 0, 0, 0, 5 here.
  return (bytes[4] | bytes[5] | bytes[6] | bytes[7]) != 0;
}

int Write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
  auto* shim = reinterpret_cast<ShimFile*>(file);
  Shared& state = State();
  if (EndsACommit(*shim, buffer, amount)) {
    // Waits before `mutex` is taken; waiting with it held would stop every other write and Cut()
    // as well. The lock ends with this block, which keeps the two mutexes from being held
    // together.
    std::unique_lock hold(state.hold_mutex);
    ++state.held_commits;
    state.hold_released.wait(hold, [&] { return !state.holding_commits; });
    --state.held_commits;
  }
  // Held from reading the old bytes to the end of the real write, so that Cut() never sees a
  // record without its write or a write without its record.
  std::lock_guard lock(state.mutex);
  if (!shim->name.empty()) {
    Undo undo;
    undo.offset = offset;
    undo.length = amount;
    undo.old_size = SizeOf(shim->real);
    // The part of the write that lands on existing bytes. With 4096 bytes in the file, a write of
    // 4096 at 2048 replaces 2048 of them; one at 8192 gives a negative difference, clamped to 0,
    // and replaces none.
    const int64_t old = std::clamp<int64_t>(undo.old_size - offset, 0, amount);
    undo.old_bytes.resize(static_cast<size_t>(old));
    if (old > 0) shim->real->pMethods->xRead(shim->real, undo.old_bytes.data(), static_cast<int>(old), offset);
    state.unsynced[shim->name].push_back(std::move(undo));
  }
  return shim->real->pMethods->xWrite(shim->real, buffer, amount, offset);
}

int Truncate(sqlite3_file* file, sqlite3_int64 size) {
  auto* shim = reinterpret_cast<ShimFile*>(file);
  Shared& state = State();
  std::lock_guard lock(state.mutex);
  if (!shim->name.empty()) {
    Undo undo;
    undo.truncation = true;
    undo.offset = size;
    undo.old_size = SizeOf(shim->real);
    // The tail has to be read before the real truncation removes it. Cutting 8192 bytes to 4096
    // keeps the last 4096.
    if (undo.old_size > size) {
      undo.old_bytes.resize(static_cast<size_t>(undo.old_size - size));
      shim->real->pMethods->xRead(shim->real, undo.old_bytes.data(), static_cast<int>(undo.old_bytes.size()), size);
    }
    state.unsynced[shim->name].push_back(std::move(undo));
  }
  return shim->real->pMethods->xTruncate(shim->real, size);
}

int Sync(sqlite3_file* file, int flags) {
  auto* shim = reinterpret_cast<ShimFile*>(file);
  Shared& state = State();
  {
    std::unique_lock hold(state.hold_mutex);
    ++state.held;
    // With no hold the condition is true at once, and the counter goes up and down under one lock,
    // so HeldSyncs() counts only syncs that really wait. The writes made meanwhile are covered by
    // this sync too, since it starts after the wait.
    state.hold_released.wait(hold, [&] { return !state.holding; });
    --state.held;
  }
  std::lock_guard lock(state.mutex);
  const int rc = shim->real->pMethods->xSync(shim->real, flags);
  // A failed sync promises nothing, so its records stay. Success drops those of every handle on
  // the file, because the list goes by name.
  if (rc == SQLITE_OK && !shim->name.empty()) state.unsynced.erase(shim->name);
  return rc;
}

int FileSize(sqlite3_file* file, sqlite3_int64* size) { return Real(file)->pMethods->xFileSize(Real(file), size); }
int Lock(sqlite3_file* file, int level) { return Real(file)->pMethods->xLock(Real(file), level); }
int Unlock(sqlite3_file* file, int level) { return Real(file)->pMethods->xUnlock(Real(file), level); }
int CheckReservedLock(sqlite3_file* file, int* out) {
  return Real(file)->pMethods->xCheckReservedLock(Real(file), out);
}
int FileControl(sqlite3_file* file, int op, void* arg) {
  return Real(file)->pMethods->xFileControl(Real(file), op, arg);
}
int SectorSize(sqlite3_file* file) { return Real(file)->pMethods->xSectorSize(Real(file)); }
int DeviceCharacteristics(sqlite3_file* file) { return Real(file)->pMethods->xDeviceCharacteristics(Real(file)); }
int ShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** out) {
  return Real(file)->pMethods->xShmMap(Real(file), region, size, extend, out);
}
int ShmLock(sqlite3_file* file, int offset, int n, int flags) {
  return Real(file)->pMethods->xShmLock(Real(file), offset, n, flags);
}
void ShmBarrier(sqlite3_file* file) { Real(file)->pMethods->xShmBarrier(Real(file)); }
int ShmUnmap(sqlite3_file* file, int remove) { return Real(file)->pMethods->xShmUnmap(Real(file), remove); }
// No memory-mapped reads: every page is read, and written, through the shim.
int Fetch(sqlite3_file*, sqlite3_int64, int, void** out) {
  *out = nullptr;
  return SQLITE_OK;
}
int Unfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* out_flags) {
  Shared& state = *static_cast<Shared*>(vfs->pAppData);
  auto* shim = reinterpret_cast<ShimFile*>(file);
  shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
  // Null until the open has succeeded: SQLite calls xClose on a file whose pMethods is set, and
  // Close would destroy a `name` that was never built.
  shim->base.pMethods = nullptr;
  const int rc = state.real->xOpen(state.real, name, shim->real, flags, out_flags);
  if (rc != SQLITE_OK) return rc;
  // Only the main database and its write-ahead log get a name and so have their writes recorded.
  // Others, such as a rollback journal or a temporary file, pass through unrecorded.
  new (&shim->name) std::string((flags & (SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_WAL)) && name ? name : "");
  shim->base.pMethods = &state.methods;
  return SQLITE_OK;
}

int Delete(sqlite3_vfs* vfs, const char* name, int sync_dir) {
  Shared& state = *static_cast<Shared*>(vfs->pAppData);
  {
    std::lock_guard lock(state.mutex);
    // A new file of the same name must not inherit records that describe the old one's bytes.
    state.unsynced.erase(name);
  }
  return state.real->xDelete(state.real, name, sync_dir);
}

int Access(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
  sqlite3_vfs* real = static_cast<Shared*>(vfs->pAppData)->real;
  return real->xAccess(real, name, flags, out);
}

int FullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
  sqlite3_vfs* real = static_cast<Shared*>(vfs->pAppData)->real;
  return real->xFullPathname(real, name, size, out);
}

std::string ReadWhole(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Puts back what `undo` replaced, in full or past its first `kept` bytes.
void Revert(std::string& image, const Undo& undo, int64_t kept) {
  if (undo.truncation) {
    // Grows the image back before the tail is copied in at the cut: for 8192 bytes cut to 4096,
    // the size returns to 8192 and the old bytes go in from 4096 on.
    if (static_cast<int64_t>(image.size()) < undo.old_size) image.resize(static_cast<size_t>(undo.old_size));
    std::copy(undo.old_bytes.begin(), undo.old_bytes.end(), image.begin() + undo.offset);
    return;
  }
  const int64_t end = undo.offset + undo.length;
  // Positions that held nothing before the write become zero. They matter when the image reaches
  // past `end` and cannot be shortened below. Otherwise it shrinks: a write of 4096 at the end of
  // a 4096-byte file leaves 4608 bytes with 512 kept, and 4096 with none.
  for (int64_t at = undo.offset + kept; at < end && at < static_cast<int64_t>(image.size()); ++at) {
    const int64_t old = at - undo.offset;
    image[static_cast<size_t>(at)] = old < static_cast<int64_t>(undo.old_bytes.size()) ? undo.old_bytes[old] : '\0';
  }
  // The file grew with this write and nothing kept lies beyond it.
  if (end > undo.old_size && static_cast<int64_t>(image.size()) <= end)
    image.resize(static_cast<size_t>(std::max(undo.old_size, undo.offset + kept)));
}

}  // namespace

PowerCutVfs::PowerCutVfs() {
  Shared& state = State();
  std::lock_guard lock(state.mutex);
  if (state.registered) throw std::logic_error("one power-cut shim at a time");
  // Filled in once per process; a later PowerCutVfs registers the same tables again, which files
  // still open may be using.
  if (state.real == nullptr) {
    state.real = sqlite3_vfs_find(nullptr);
    // Starts as a copy, so that the entries not replaced below, such as those for time and
    // randomness, keep pointing at the real functions.
    state.vfs = *state.real;
    state.vfs.szOsFile = static_cast<int>(sizeof(ShimFile)) + state.real->szOsFile;
    state.vfs.zName = "power_cut_shim";
    state.vfs.pNext = nullptr;
    state.vfs.pAppData = &state;
    state.vfs.xOpen = Open;
    state.vfs.xDelete = Delete;
    state.vfs.xAccess = Access;
    state.vfs.xFullPathname = FullPathname;
    // Version 3 makes SQLite ask Fetch, whose null answer sends it back to Read. The entries must
    // follow the order of sqlite3_io_methods.
    state.methods = {3,        Close,      Read,        Write,    Truncate, Sync,       FileSize,
                     Lock,     Unlock,     CheckReservedLock,     FileControl,          SectorSize,
                     DeviceCharacteristics, ShmMap,   ShmLock,  ShmBarrier, ShmUnmap, Fetch, Unfetch};
  }
  if (sqlite3_vfs_register(&state.vfs, 1) != SQLITE_OK) throw std::runtime_error("cannot register the shim");
  state.registered = true;
}

PowerCutVfs::~PowerCutVfs() {
  // Comes before the lock below, since it takes `hold_mutex`, and lets syncs still waiting go on.
  ReleaseSyncs();
  Shared& state = State();
  std::lock_guard lock(state.mutex);
  sqlite3_vfs_unregister(&state.vfs);
  sqlite3_vfs_register(state.real, 1);
  state.registered = false;
}

void PowerCutVfs::Cut(const std::vector<fs::path>& files, const fs::path& folder, bool torn, uint32_t seed,
                      const std::function<void()>& at_cut) {
  Shared& state = State();
  // The draws depend on the seed, on the order of `files` and on the records, so the same three
  // give the same torn copy again.
  std::mt19937 random(seed);
  std::lock_guard lock(state.mutex);
  // Runs with `mutex` held, so it must not write through the shim or call UnsyncedWrites() on this
  // thread: that would lock the mutex a second time.
  at_cut();
  fs::create_directories(folder);
  for (const fs::path& file : files) {
    if (!fs::exists(file)) continue;
    std::string image = ReadWhole(file);
    // Found by the exact text SQLite opened the file with, so the caller must spell the path the
    // same way; under another spelling no record is found and the file is copied as it stands.
    const auto unsynced = state.unsynced.find(file.string());
    if (unsynced != state.unsynced.end()) {
      // Newest first: where writes overlap, undoing them backwards ends with the bytes from before
      // the first of them.
      for (auto undo = unsynced->second.rbegin(); undo != unsynced->second.rend(); ++undo) {
        int64_t kept = 0;
        if (torn) {
          switch (random() % 3) {
            case 0:
              continue;  // on disk whole
            case 1:
              // A write of 4096 bytes draws 0 to 8 sectors, so 0 to 4096 bytes stay. One shorter
              // than 512 bytes, or a truncation, whose length is 0, draws 0 and is undone in full.
              kept = 512 * static_cast<int64_t>(random() % (undo->length / 512 + 1));
              break;
            default:
              break;  // dropped
          }
        }
        Revert(image, *undo, std::min(kept, undo->length));
      }
    }
    std::ofstream out(folder / file.filename(), std::ios::binary | std::ios::trunc);
    out.write(image.data(), static_cast<std::streamsize>(image.size()));
  }
}

size_t PowerCutVfs::UnsyncedWrites() const {
  Shared& state = State();
  std::lock_guard lock(state.mutex);
  size_t writes = 0;
  // Truncations count as well, since they leave a record in the same lists.
  for (const auto& [name, undos] : state.unsynced) writes += undos.size();
  return writes;
}

void PowerCutVfs::HoldSyncs() {
  std::lock_guard hold(State().hold_mutex);
  State().holding = true;
}

void PowerCutVfs::ReleaseSyncs() {
  Shared& state = State();
  {
    std::lock_guard hold(state.hold_mutex);
    state.holding = false;
  }
  // Syncs and commits wait on the same condition variable, so all must wake and check their own
  // flag; waking just one could pick a waiter of the other kind.
  state.hold_released.notify_all();
}

size_t PowerCutVfs::HeldSyncs() const {
  std::lock_guard hold(State().hold_mutex);
  return State().held;
}

void PowerCutVfs::HoldCommits() {
  std::lock_guard hold(State().hold_mutex);
  // Catches only commits that go to a write-ahead log, as Write knows them by the log's frame
  // header; one already past the check is not stopped.
  State().holding_commits = true;
}

void PowerCutVfs::ReleaseCommits() {
  Shared& state = State();
  {
    std::lock_guard hold(state.hold_mutex);
    state.holding_commits = false;
  }
  state.hold_released.notify_all();
}

size_t PowerCutVfs::HeldCommits() const {
  std::lock_guard hold(State().hold_mutex);
  return State().held_commits;
}

}  // namespace tarvenix::testing
