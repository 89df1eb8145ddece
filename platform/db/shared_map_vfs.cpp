#include "platform/db/shared_map_vfs.h"

#include <sqlite3.h>
#include <sys/mman.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <mutex>
#include <new>
#include <utility>

namespace tarvenix::db {
namespace {

// SQLite's own ceiling for a mapping (SQLITE_MAX_MMAP_SIZE's default), so a
// handle may map no more than it could before.
constexpr sqlite3_int64 kMostMappedBytes = 0x7fff0000;

// The start of SQLite's unix file: its methods, its file system layer, its
// lock record, then the descriptor. Only read to map the file, and only
// trusted when it names the very file that was opened (MappingFor).
struct UnixFileHead {
  const sqlite3_io_methods* methods;
  sqlite3_vfs* vfs;
  void* inode;
  int fd;
};

// One mapping of one file, shared by every handle open on it.
struct Mapping {
  const unsigned char* base = nullptr;
  int users = 0;
};

class Mappings {
 public:
  static Mappings& Instance() {
    static Mappings* mappings = new Mappings;  // outlives handles closed at exit
    return *mappings;
  }

  // The mapping of the file open on `fd`, made on first use; none when
  // the file cannot be mapped (the handle then reads it as before).
  const unsigned char* Use(int fd, dev_t& device, ino_t& inode) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
    std::lock_guard lock(mutex_);
    Mapping& mapping = mappings_[{st.st_dev, st.st_ino}];
    if (mapping.base == nullptr) {
      // Past the file's end the mapping reads nothing (SIGBUS), and no
      // handle reads there: each stays within the size it last saw.
      void* base = ::mmap(nullptr, kMostMappedBytes, PROT_READ, MAP_SHARED, fd, 0);
      if (base == MAP_FAILED) {
        mappings_.erase({st.st_dev, st.st_ino});
        return nullptr;
      }
      mapping.base = static_cast<const unsigned char*>(base);
    }
    ++mapping.users;
    device = st.st_dev;
    inode = st.st_ino;
    return mapping.base;
  }

  void Release(dev_t device, ino_t inode) {
    std::lock_guard lock(mutex_);
    const auto found = mappings_.find({device, inode});
    if (found == mappings_.end() || --found->second.users > 0) return;
    ::munmap(const_cast<unsigned char*>(found->second.base), kMostMappedBytes);
    mappings_.erase(found);
  }

 private:
  std::mutex mutex_;
  std::map<std::pair<dev_t, ino_t>, Mapping> mappings_;
};

// A main database file: the unix file SQLite opened, behind what this layer
// keeps of its mapping.
struct MappedFile {
  sqlite3_file base;  // its methods are kMappedMethods
  const unsigned char* map = nullptr;
  int fd = -1;              // the file's descriptor until it is mapped (-1: never mapped)
  sqlite3_int64 limit = 0;  // SQLite's mapping limit for the handle (PRAGMA mmap_size)
  sqlite3_int64 seen = 0;   // the bytes of the file the handle may read through the map
  int fetched = 0;          // pages handed out and not yet given back
  dev_t device = 0;
  ino_t inode = 0;
  // The unix file itself follows, aligned as SQLite aligns its own.
  alignas(sqlite3_int64) unsigned char real[1];
};

// The file system layer under this one: the default when the last main
// file was opened (the unix one, or a layer that tests put in its place).
std::atomic<sqlite3_vfs*> under{nullptr};
sqlite3_vfs* Under() {
  sqlite3_vfs* vfs = under.load(std::memory_order_relaxed);
  return vfs ? vfs : sqlite3_vfs_find("unix");
}
// Room for the file of the layer under this one.
constexpr int kMostUnderFileBytes = 4096;

sqlite3_file* Real(sqlite3_file* file) {
  return reinterpret_cast<sqlite3_file*>(reinterpret_cast<MappedFile*>(file)->real);
}
MappedFile* Mapped(sqlite3_file* file) { return reinterpret_cast<MappedFile*>(file); }

// The size of the file as the handle now sees it, within its limit.
void LookAgain(MappedFile* file) {
  sqlite3_int64 size = 0;
  sqlite3_file* real = Real(&file->base);
  if (real->pMethods->xFileSize(real, &size) != SQLITE_OK) size = 0;
  file->seen = std::min({size, file->limit, kMostMappedBytes});
}

int Close(sqlite3_file* file) {
  MappedFile* mapped = Mapped(file);
  sqlite3_file* real = Real(file);
  const int rc = real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
  if (mapped->map) Mappings::Instance().Release(mapped->device, mapped->inode);
  mapped->map = nullptr;
  return rc;
}

int Read(sqlite3_file* f, void* out, int amount, sqlite3_int64 offset) {
  return Real(f)->pMethods->xRead(Real(f), out, amount, offset);
}
int Write(sqlite3_file* f, const void* in, int amount, sqlite3_int64 offset) {
  return Real(f)->pMethods->xWrite(Real(f), in, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
  MappedFile* mapped = Mapped(f);
  mapped->seen = std::min(mapped->seen, size);
  return Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }

int FileControl(sqlite3_file* f, int op, void* arg) {
  if (op == SQLITE_FCNTL_MMAP_SIZE) {
    // The limit is this layer's: the unix file is never mapped itself.
    MappedFile* mapped = Mapped(f);
    const sqlite3_int64 wanted = *static_cast<sqlite3_int64*>(arg);
    *static_cast<sqlite3_int64*>(arg) = mapped->limit;
    if (wanted >= 0 && mapped->fetched == 0) {
      mapped->limit = std::min(wanted, kMostMappedBytes);
      LookAgain(mapped);
    }
    return SQLITE_OK;
  }
  return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}

int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int remove) { return Real(f)->pMethods->xShmUnmap(Real(f), remove); }

// The file's page at `offset` in the shared mapping, or none (SQLite then
// reads it into its cache).
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
  *out = nullptr;
  MappedFile* mapped = Mapped(f);
  if (mapped->limit <= 0) return SQLITE_OK;
  if (mapped->fd >= 0) {
    mapped->map = Mappings::Instance().Use(mapped->fd, mapped->device, mapped->inode);
    mapped->fd = -1;
    LookAgain(mapped);
  }
  if (mapped->map == nullptr) return SQLITE_OK;
  // A page past what the handle saw: the file may have grown since.
  if (offset + amount > mapped->seen) LookAgain(mapped);
  if (offset + amount > mapped->seen) return SQLITE_OK;
  *out = const_cast<unsigned char*>(mapped->map + offset);
  ++mapped->fetched;
  return SQLITE_OK;
}

// SQLite gives a page back, or, with none, lets go of the whole mapping: it
// does so when the file changed, so the size is looked at again then; the
// mapping itself stays, for this handle and every other.
int Unfetch(sqlite3_file* f, sqlite3_int64, void* page) {
  MappedFile* mapped = Mapped(f);
  if (page != nullptr) {
    --mapped->fetched;
  } else if (mapped->map != nullptr) {
    LookAgain(mapped);
  }
  return SQLITE_OK;
}

const sqlite3_io_methods kMappedMethods = {
    3,     Close,           Read,    Write,    Truncate, Sync,       FileSize, Lock,  Unlock,
    CheckReservedLock,      FileControl,       SectorSize, DeviceCharacteristics, ShmMap, ShmLock,
    ShmBarrier,             ShmUnmap,          Fetch,    Unfetch,
};

// Main database files get the shared mapping; every other file (logs,
// journals, temporary files) is the unix file as it stands.
int Open(sqlite3_vfs* self, const char* name, sqlite3_file* file, int flags, int* out_flags) {
  sqlite3_vfs* found = sqlite3_vfs_find(nullptr);
  if (found != nullptr && found != self) under.store(found, std::memory_order_relaxed);
  sqlite3_vfs* lower = Under();
  if (lower->szOsFile > kMostUnderFileBytes) return SQLITE_CANTOPEN;
  if (!(flags & SQLITE_OPEN_MAIN_DB)) return lower->xOpen(lower, name, file, flags, out_flags);
  MappedFile* mapped = new (file) MappedFile{};
  mapped->base.pMethods = nullptr;
  sqlite3_file* real = Real(file);
  std::memset(real, 0, static_cast<size_t>(lower->szOsFile));
  const int rc = lower->xOpen(lower, name, real, flags, out_flags);
  if (rc != SQLITE_OK) return rc;
  // A unix file of another layout would not show where it keeps its
  // descriptor: such a file is only read, never mapped.
  const auto* head = reinterpret_cast<const UnixFileHead*>(real);
  struct stat by_fd {}, by_name {};
  const bool knows_fd = head->fd >= 0 && ::fstat(head->fd, &by_fd) == 0 && name != nullptr &&
                        ::stat(name, &by_name) == 0 && by_fd.st_dev == by_name.st_dev && by_fd.st_ino == by_name.st_ino;
  if (knows_fd) mapped->fd = head->fd;
  // The unix file never maps the file of its own accord (a default limit
  // of this build of SQLite would make it map on a size hint).
  sqlite3_int64 none = 0;
  real->pMethods->xFileControl(real, SQLITE_FCNTL_MMAP_SIZE, &none);
  mapped->base.pMethods = &kMappedMethods;
  return SQLITE_OK;
}

int Delete(sqlite3_vfs*, const char* name, int sync) { return Under()->xDelete(Under(), name, sync); }
int Access(sqlite3_vfs*, const char* name, int flags, int* out) { return Under()->xAccess(Under(), name, flags, out); }
int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
  return Under()->xFullPathname(Under(), name, size, out);
}
void* DlOpen(sqlite3_vfs*, const char* name) { return Under()->xDlOpen(Under(), name); }
void DlError(sqlite3_vfs*, int size, char* out) { Under()->xDlError(Under(), size, out); }
void (*DlSym(sqlite3_vfs*, void* library, const char* symbol))(void) {
  return Under()->xDlSym(Under(), library, symbol);
}
void DlClose(sqlite3_vfs*, void* library) { Under()->xDlClose(Under(), library); }
int Randomness(sqlite3_vfs*, int size, char* out) { return Under()->xRandomness(Under(), size, out); }
int Sleep(sqlite3_vfs*, int microseconds) { return Under()->xSleep(Under(), microseconds); }
int CurrentTime(sqlite3_vfs*, double* out) { return Under()->xCurrentTime(Under(), out); }
int GetLastError(sqlite3_vfs*, int size, char* out) { return Under()->xGetLastError(Under(), size, out); }
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return Under()->xCurrentTimeInt64(Under(), out); }

sqlite3_vfs* Registered() {
  static sqlite3_vfs* vfs = [] {
    sqlite3_vfs* lower = Under();
    if (lower == nullptr) return static_cast<sqlite3_vfs*>(nullptr);
    auto* made = new sqlite3_vfs{};
    made->iVersion = 2;
    made->szOsFile = static_cast<int>(offsetof(MappedFile, real)) + kMostUnderFileBytes;
    made->mxPathname = lower->mxPathname;
    made->zName = "tarvenix-shared-map";
    made->xOpen = Open;
    made->xDelete = Delete;
    made->xAccess = Access;
    made->xFullPathname = FullPathname;
    made->xDlOpen = DlOpen;
    made->xDlError = DlError;
    made->xDlSym = DlSym;
    made->xDlClose = DlClose;
    made->xRandomness = Randomness;
    made->xSleep = Sleep;
    made->xCurrentTime = CurrentTime;
    made->xGetLastError = GetLastError;
    made->xCurrentTimeInt64 = CurrentTimeInt64;
    if (sqlite3_vfs_register(made, 0) != SQLITE_OK) return static_cast<sqlite3_vfs*>(nullptr);
    return made;
  }();
  return vfs;
}

}  // namespace

const char* SharedMapVfs() {
  sqlite3_vfs* vfs = Registered();
  return vfs ? vfs->zName : nullptr;
}

}  // namespace tarvenix::db
