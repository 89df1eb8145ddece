/*
 * Puts a thin VFS in front of SQLite's default one and forwards the file calls to it, except that
 * writes and size hints answer SQLITE_FULL while `full` is set. Install() keeps the default VFS in
 * `real`, fills the method tables and registers the shim as the new default. Open then gives each
 * file a table whose entries reach the real file stored right behind the shim's own. The flag is
 * read at each write, so a test can flip it while a database is open. Remove() clears it and makes
 * the real VFS the default again.
 */
#include "support/full_disk.h"

#include <sqlite3.h>

namespace tarvenix::testing::full_disk {

std::atomic<bool> full{false};

namespace {

sqlite3_vfs* real = nullptr;
sqlite3_vfs shim;
sqlite3_io_methods methods_v1, methods_v2, methods_v3;

// SQLite allocates szOsFile raw bytes for a file: this struct, then the real VFS's own file
// object, which inner() finds at `this + 1`. `base` must stay the first member, because SQLite's
// pointer to it is cast back to File.
struct File {
  sqlite3_file base;
  sqlite3_file* inner() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};
File* Of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }

int Close(sqlite3_file* f) {
  const int rc = Of(f)->inner()->pMethods->xClose(Of(f)->inner());
  f->pMethods = nullptr;
  return rc;
}
int Read(sqlite3_file* f, void* p, int n, sqlite3_int64 at) {
  return Of(f)->inner()->pMethods->xRead(Of(f)->inner(), p, n, at);
}
int Write(sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
  // Tested before the real write, so a refused write leaves the file's bytes as they were. Reads,
  // locks and syncs still go through.
  if (full) return SQLITE_FULL;
  return Of(f)->inner()->pMethods->xWrite(Of(f)->inner(), p, n, at);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) { return Of(f)->inner()->pMethods->xTruncate(Of(f)->inner(), size); }
int Sync(sqlite3_file* f, int flags) { return Of(f)->inner()->pMethods->xSync(Of(f)->inner(), flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Of(f)->inner()->pMethods->xFileSize(Of(f)->inner(), size); }
int Lock(sqlite3_file* f, int level) { return Of(f)->inner()->pMethods->xLock(Of(f)->inner(), level); }
int Unlock(sqlite3_file* f, int level) { return Of(f)->inner()->pMethods->xUnlock(Of(f)->inner(), level); }
int CheckReservedLock(sqlite3_file* f, int* out) {
  return Of(f)->inner()->pMethods->xCheckReservedLock(Of(f)->inner(), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
  // Growing the file ahead (SQLITE_FCNTL_SIZE_HINT, chunks) fails as well.
  if (full && op == SQLITE_FCNTL_SIZE_HINT) return SQLITE_FULL;
  return Of(f)->inner()->pMethods->xFileControl(Of(f)->inner(), op, arg);
}
int SectorSize(sqlite3_file* f) { return Of(f)->inner()->pMethods->xSectorSize(Of(f)->inner()); }
int DeviceCharacteristics(sqlite3_file* f) {
  return Of(f)->inner()->pMethods->xDeviceCharacteristics(Of(f)->inner());
}
int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
  return Of(f)->inner()->pMethods->xShmMap(Of(f)->inner(), page, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return Of(f)->inner()->pMethods->xShmLock(Of(f)->inner(), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) { Of(f)->inner()->pMethods->xShmBarrier(Of(f)->inner()); }
int ShmUnmap(sqlite3_file* f, int remove) { return Of(f)->inner()->pMethods->xShmUnmap(Of(f)->inner(), remove); }
int Fetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
  return Of(f)->inner()->pMethods->xFetch(Of(f)->inner(), at, n, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 at, void* p) {
  return Of(f)->inner()->pMethods->xUnfetch(Of(f)->inner(), at, p);
}

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* out_flags) {
  File* file = Of(f);
  // SQLite closes a file whose pMethods is set even when its open failed, so this stays null until
  // the real file is known to have a table.
  file->base.pMethods = nullptr;
  const int rc = real->xOpen(real, name, file->inner(), flags, out_flags);
  const sqlite3_io_methods* inner = file->inner()->pMethods;
  if (inner == nullptr) return rc;
  // The table has the version of the real file's own: SQLite calls the shared-memory entries from
  // version 2 on and the fetch entries from version 3 on, and each forwards to an entry the real
  // table must have.
  file->base.pMethods = inner->iVersion >= 3 ? &methods_v3 : inner->iVersion == 2 ? &methods_v2 : &methods_v1;
  return rc;
}
int Delete(sqlite3_vfs*, const char* name, int sync) { return real->xDelete(real, name, sync); }
int Access(sqlite3_vfs*, const char* name, int flags, int* out) { return real->xAccess(real, name, flags, out); }
int FullPathname(sqlite3_vfs*, const char* name, int n, char* out) { return real->xFullPathname(real, name, n, out); }
int Randomness(sqlite3_vfs*, int n, char* out) { return real->xRandomness(real, n, out); }
int Sleep(sqlite3_vfs*, int us) { return real->xSleep(real, us); }
int CurrentTime(sqlite3_vfs*, double* out) { return real->xCurrentTime(real, out); }
int GetLastError(sqlite3_vfs*, int n, char* out) { return real->xGetLastError(real, n, out); }
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return real->xCurrentTimeInt64(real, out); }

}  // namespace

void Install() {
  // Needs a Remove() between two calls: with the shim still the default, this would find the shim
  // itself, and its functions would forward to themselves.
  real = sqlite3_vfs_find(nullptr);
  methods_v1 = {};
  methods_v1.iVersion = 1;
  methods_v1.xClose = Close;
  methods_v1.xRead = Read;
  methods_v1.xWrite = Write;
  methods_v1.xTruncate = Truncate;
  methods_v1.xSync = Sync;
  methods_v1.xFileSize = FileSize;
  methods_v1.xLock = Lock;
  methods_v1.xUnlock = Unlock;
  methods_v1.xCheckReservedLock = CheckReservedLock;
  methods_v1.xFileControl = FileControl;
  methods_v1.xSectorSize = SectorSize;
  methods_v1.xDeviceCharacteristics = DeviceCharacteristics;
  methods_v2 = methods_v1;
  methods_v2.iVersion = 2;
  methods_v2.xShmMap = ShmMap;
  methods_v2.xShmLock = ShmLock;
  methods_v2.xShmBarrier = ShmBarrier;
  methods_v2.xShmUnmap = ShmUnmap;
  methods_v3 = methods_v2;
  methods_v3.iVersion = 3;
  methods_v3.xFetch = Fetch;
  methods_v3.xUnfetch = Unfetch;
  shim = {};
  // Version 2 is the one that adds xCurrentTimeInt64, the last entry filled in below.
  shim.iVersion = 2;
  shim.szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
  shim.mxPathname = real->mxPathname;
  shim.zName = "tarvenix-full-disk";
  shim.xOpen = Open;
  shim.xDelete = Delete;
  shim.xAccess = Access;
  shim.xFullPathname = FullPathname;
  shim.xDlOpen = real->xDlOpen;
  shim.xDlError = real->xDlError;
  shim.xDlSym = real->xDlSym;
  shim.xDlClose = real->xDlClose;
  shim.xRandomness = Randomness;
  shim.xSleep = Sleep;
  shim.xCurrentTime = CurrentTime;
  shim.xGetLastError = GetLastError;
  shim.xCurrentTimeInt64 = CurrentTimeInt64;
  sqlite3_vfs_register(&shim, 1);
}
void Remove() {
  // Cleared first, so that the next Install() starts with room on the disk.
  full = false;
  sqlite3_vfs_unregister(&shim);
  sqlite3_vfs_register(real, 1);
}


}  // namespace tarvenix::testing::full_disk
