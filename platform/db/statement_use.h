// Leaves a cached statement reset when its use ends, however it ends, so no
// read snapshot stays open between statements and no value stays bound.
#pragma once

#include <sqlite3.h>

namespace tarvenix::db {

class ResetOnExit {
 public:
  explicit ResetOnExit(sqlite3_stmt* stmt) : stmt_(stmt) {}
  ~ResetOnExit() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }
  ResetOnExit(const ResetOnExit&) = delete;
  ResetOnExit& operator=(const ResetOnExit&) = delete;

 private:
  sqlite3_stmt* stmt_;
};

}  // namespace tarvenix::db
