/*
 * Records the text of each statement SQLite reports as starting on the writer handle and counts
 * the recorded texts by prefix; the trace hook holds this object's address, so the destructor must
 * unhook it before the members go.
 */
#include "support/writer_statements.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>

namespace tarvenix::testing {

WriterStatements::WriterStatements(Connection& db) {
  // Inside a transaction the connection's statements run on the writer.
  Connection::Transaction reach(db);
  writer_ = db.Handle();
  // A connection has one trace callback, so a second WriterStatements on this handle would replace
  // the first.
  sqlite3_trace_v2(writer_, SQLITE_TRACE_STMT, &WriterStatements::Traced, this);
  reach.Commit();
}

WriterStatements::~WriterStatements() { sqlite3_trace_v2(writer_, 0, nullptr, nullptr); }

int WriterStatements::Traced(unsigned, void* self, void*, void* text) {
  auto* statements = static_cast<WriterStatements*>(self);
  std::lock_guard lock(statements->mutex_);
  // The text belongs to SQLite, so a copy is kept; a trigger starting shows up as a "--" comment.
  statements->texts_.emplace_back(static_cast<const char*>(text));
  return 0;
}

std::size_t WriterStatements::Starting(std::string_view prefix) const {
  std::lock_guard lock(mutex_);
  return static_cast<std::size_t>(std::count_if(texts_.begin(), texts_.end(), [&](const std::string& text) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
             return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
  }));
}

}  // namespace tarvenix::testing
