#include "runtime/refused_write.h"

#include <sqlite3.h>

#include <string_view>

#include "runtime/page.h"

namespace tarvenix {

bool IsStorageFailure(const std::exception& failure) {
  if (dynamic_cast<const DatabaseError*>(&failure) == nullptr) return false;
  // Every I/O failure (SQLITE_IOERR_WRITE, _FSYNC, ...) reads as the
  // primary code's text; a write turn that did not come within the wait
  // reads as a busy file's.
  const std::string_view what = failure.what();
  return what == sqlite3_errstr(SQLITE_FULL) || what == sqlite3_errstr(SQLITE_IOERR) ||
         what == sqlite3_errstr(SQLITE_BUSY);
}

void WriteOrSayNotStored(Page& page, const std::function<void()>& write, const std::function<void()>& answer) {
  try {
    write();
    return;
  } catch (const DatabaseError& e) {
    if (!IsStorageFailure(e)) throw;
    page.LogBodyFailure(e.what());
  }
  answer();
  page.Response.End();
}

bool WriteOrGoOn(Page& page, const std::function<void()>& write) {
  try {
    write();
    return true;
  } catch (const DatabaseError& e) {
    if (!IsStorageFailure(e)) throw;
    page.LogBodyFailure(e.what());
  }
  return false;
}

}  // namespace tarvenix
