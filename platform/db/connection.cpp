#include "platform/db/connection.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <string_view>

#include "platform/db/connection_text.h"
#include "platform/db/file_lookup.h"
#include "platform/db/handle_pool.h"
#include "platform/db/messages.h"
#include "platform/db/statement_use.h"

namespace tarvenix {
namespace {

// Absolute, without "." or ".." segments or doubled slashes: what MapPath
// gives every page.
bool IsAbsoluteAndNormal(std::string_view path) {
  if (path.empty() || path.front() != '/' || path.find("//") != std::string_view::npos) return false;
  for (size_t start = 1; start <= path.size();) {
    const size_t end = std::min(path.find('/', start), path.size());
    const std::string_view segment = path.substr(start, end - start);
    if (segment == "." || segment == "..") return false;
    start = end + 1;
  }
  return true;
}

// Pages open two connections per request, each with a path that is normal
// already; parsing it again cost more than taking a pooled handle.
std::string AbsoluteFilePath(const std::filesystem::path& path) {
  if (IsAbsoluteAndNormal(path.native())) return path.native();
  return std::filesystem::absolute(path).lexically_normal().string();
}

}  // namespace

Connection::Connection() = default;
Connection::~Connection() = default;
Connection::Connection(Connection&&) noexcept = default;
Connection& Connection::operator=(Connection&&) noexcept = default;

void Connection::Open(std::string_view connection_text) {
  if (IsOpen()) throw DatabaseError(db::kObjectOpen);
  std::string path = AbsoluteFilePath(db::FindIgnoringCase(db::DatabasePath(connection_text)));
  handle_ = db::AcquireHandle(path);
  path_ = std::move(path);
}

void Connection::Close() {
  if (!IsOpen()) throw DatabaseError(db::kObjectClosed);
  handle_.reset();
}

bool Connection::IsOpen() const { return handle_ != nullptr; }

sqlite3* Connection::Handle() const {
  if (!IsOpen()) throw DatabaseError(db::kObjectClosed);
  return handle_->get().db();
}

const std::string& Connection::Path() const { return path_; }

db::WriteGate& Connection::WriteGate() const {
  if (!IsOpen()) throw DatabaseError(db::kObjectClosed);
  return handle_->get().write_gate();
}

sqlite3_stmt* Connection::Prepare(std::string_view sql, const Params& params) {
  if (!IsOpen()) throw DatabaseError(db::kObjectClosed);
  sqlite3_stmt* stmt = handle_->get().Statement(sql);
  const int expected = sqlite3_bind_parameter_count(stmt);
  if (expected != static_cast<int>(params.size()))
    throw DatabaseError("the statement takes " + std::to_string(expected) + " values, " +
                        std::to_string(params.size()) + " given");
  for (size_t i = 0; i < params.size(); ++i) BindVariant(stmt, static_cast<int>(i + 1), params[i]);
  return stmt;
}

int64_t Connection::Execute(std::string_view sql, const Params& params) {
  sqlite3_stmt* stmt = Prepare(sql, params);
  sqlite3* db = Handle();
  db::WriteTurn turn;  // released after the reset below has ended the statement
  turn.TakeFor(WriteGate(), db, stmt);
  db::ResetOnExit reset(stmt);
  const int64_t before = sqlite3_total_changes64(db);
  int rc;
  // A query's rows are not wanted here; its first step shows whether it runs.
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW && !sqlite3_stmt_readonly(stmt)) {
  }
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) throw DatabaseError(sqlite3_errmsg(db));
  return sqlite3_total_changes64(db) - before;
}

Variant Connection::Scalar(std::string_view sql, const Params& params) {
  sqlite3_stmt* stmt = Prepare(sql, params);
  db::WriteTurn turn;
  turn.TakeFor(WriteGate(), Handle(), stmt);
  db::ResetOnExit reset(stmt);
  const int rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW) return ColumnVariant(stmt, 0);
  if (rc != SQLITE_DONE) throw DatabaseError(sqlite3_errmsg(Handle()));
  return Variant();
}

int64_t Connection::LastInsertId() const { return sqlite3_last_insert_rowid(Handle()); }

Connection::Transaction::Transaction(Connection& c) : conn_(&c) {
  // IMMEDIATE takes the write lock now, so a second writer waits instead
  // of failing later when its read turns into a write; the turn at the
  // file's gate makes writers of this process wait there, not in SQLite.
  turn_.Take(conn_->WriteGate());
  conn_->Execute("BEGIN IMMEDIATE");
}

Connection::Transaction::~Transaction() {
  if (done_ || !conn_->IsOpen()) return;
  sqlite3* db = conn_->Handle();
  if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
}  // turn_ is released after the rollback

void Connection::Transaction::Commit() {
  if (done_) throw DatabaseError("the transaction has already ended");
  conn_->Execute("COMMIT");
  done_ = true;
  turn_.Release();
}

void BindVariant(sqlite3_stmt* stmt, int index, const Variant& value) {
  int rc = SQLITE_OK;
  switch (value.type()) {
    case Variant::Type::Empty:
    case Variant::Type::Null:
      rc = sqlite3_bind_null(stmt, index);
      break;
    case Variant::Type::Integer:
      rc = sqlite3_bind_int64(stmt, index, value.Integer());
      break;
    case Variant::Type::Real:
      rc = sqlite3_bind_double(stmt, index, value.Real());
      break;
    case Variant::Type::Text: {
      const std::string& text = *value.AsText();
      rc = sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
      break;
    }
    case Variant::Type::Date: {
      const std::string text = value.Date().Text();
      rc = sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
      break;
    }
    case Variant::Type::Boolean:
      rc = sqlite3_bind_int(stmt, index, value.Boolean() ? 1 : 0);
      break;
  }
  if (rc != SQLITE_OK) throw DatabaseError(sqlite3_errstr(rc));
}

Variant ColumnVariant(sqlite3_stmt* stmt, int column) {
  switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
      return Variant(static_cast<long long>(sqlite3_column_int64(stmt, column)));
    case SQLITE_FLOAT:
      return Variant(sqlite3_column_double(stmt, column));
    case SQLITE_NULL:
      return Variant::Null();
    case SQLITE_TEXT: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
      return Variant(std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(stmt, column))));
    }
    default: {  // a blob, read as its bytes
      const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt, column));
      const int size = sqlite3_column_bytes(stmt, column);
      return Variant(std::string(bytes ? bytes : "", static_cast<size_t>(size)));
    }
  }
}

Connection OpenForSetup(const std::string& path) {
  Connection conn;
  conn.path_ = AbsoluteFilePath(path);
  conn.handle_ = db::OpenSetupHandle(conn.path_);
  return conn;
}

}  // namespace tarvenix
