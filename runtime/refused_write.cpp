#include "runtime/refused_write.h"

#include <sqlite3.h>

#include <string_view>

#include "runtime/page.h"

namespace tarvenix {

bool IsStorageFailure(const std::exception& failure) {
  if (dynamic_cast<const DatabaseError*>(&failure) == nullptr) return false;
  // Every I/O failure (SQLITE_IOERR_WRITE, _FSYNC, ...) reads as the
  // primary code's text.
  const std::string_view what = failure.what();
  return what == sqlite3_errstr(SQLITE_FULL) || what == sqlite3_errstr(SQLITE_IOERR);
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

}  // namespace tarvenix
