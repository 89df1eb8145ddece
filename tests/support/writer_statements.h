// The statements the site's writes run on a database file's writer handle
// (every write of the process runs there, write_gate.h), counted while a
// WriterStatements lives:
//
//   WriterStatements statements(Db());
//   Post("/user_scchk.asp")...Send();
//   EXPECT_EQ(statements.Starting("delete from shoucang"), 1u);
#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/connection.h"

struct sqlite3;

namespace tarvenix::testing {

class WriterStatements {
 public:
  // `db` is open on the file and holds no transaction.
  explicit WriterStatements(Connection& db);
  ~WriterStatements();
  WriterStatements(const WriterStatements&) = delete;
  WriterStatements& operator=(const WriterStatements&) = delete;

  // Statements run so far whose text starts with `prefix`, letter case aside.
  std::size_t Starting(std::string_view prefix) const;

 private:
  static int Traced(unsigned kind, void* self, void* statement, void* text);

  sqlite3* writer_;
  mutable std::mutex mutex_;
  std::vector<std::string> texts_;
};

}  // namespace tarvenix::testing
