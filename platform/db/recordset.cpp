#include "platform/db/recordset.h"

#include <sqlite3.h>

#include <algorithm>
#include <new>
#include <unordered_map>

#include "platform/db/messages.h"
#include "platform/db/read_log.h"
#include "platform/db/sql_shape.h"
#include "platform/db/statement_use.h"

namespace tarvenix {
namespace {

// The names of the statement's columns from `first_column` on, shared with
// the record sets read from it before. A statement made again (after a
// change of the schema) or another one at a freed one's address may name
// other columns: the kept names are compared with the statement's own.
std::shared_ptr<const db::FieldNames> FieldNamesOf(sqlite3_stmt* stmt, int first_column) {
  struct Kept {
    int first_column = 0;
    std::shared_ptr<const db::FieldNames> names;
  };
  // A thread reads through a few hundred statements at most; past this it
  // starts over rather than hold names of finalized ones for good.
  constexpr size_t kMostKept = 512;
  thread_local std::unordered_map<sqlite3_stmt*, Kept> kept;

  const int count = sqlite3_column_count(stmt);
  const int width = std::max(0, count - first_column);
  const auto it = kept.find(stmt);
  if (it != kept.end() && it->second.first_column == first_column && it->second.names->Count() == width) {
    const db::FieldNames& names = *it->second.names;
    bool same = true;
    for (int i = 0; i < width && same; ++i) {
      const char* name = sqlite3_column_name(stmt, first_column + i);
      same = name != nullptr && names.Name(i) == name;
    }
    if (same) return it->second.names;
  }
  std::vector<std::string> names;
  names.reserve(width);
  for (int i = first_column; i < count; ++i) {
    const char* name = sqlite3_column_name(stmt, i);
    if (name == nullptr) throw std::bad_alloc();  // SQLite could not make it
    names.emplace_back(name);
  }
  auto made = std::make_shared<const db::FieldNames>(std::move(names));
  if (it == kept.end() && kept.size() >= kMostKept) kept.clear();
  kept.insert_or_assign(stmt, Kept{first_column, made});
  return made;
}

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && sqlite3_strnicmp(a.data(), b.data(), static_cast<int>(a.size())) == 0;
}

// The number of rows of a page's query. The count needs none of the
// selected values, and SQLite computes every selected column of a
// sub-query even when only its rows are counted: counting "SELECT 1" over
// the same table and clauses lets it walk an index instead of reading
// every row. Only for plain select lists (no function, so no aggregate
// that would change the number of rows); a list whose names the clauses
// refer to (an alias in WHERE or ORDER BY) is counted as written.
int64_t CountRows(Connection& conn, const std::string& inner, const Params& params) {
  db::SingleTableQuery query;
  if (db::ParseSingleTableQuery(inner, query) && query.columns.find('(') == std::string::npos) {
    try {
      return conn.Scalar("SELECT COUNT(*) FROM (SELECT 1 FROM " + db::QuoteName(query.table) + query.rest + ")",
                         params)
          .Integer();
    } catch (const DatabaseError&) {
      // Counted as written below, which reports the query's own failure.
    }
  }
  return conn.Scalar("SELECT COUNT(*) FROM (" + inner + ")", params).Integer();
}

const Variant& NullValue() {
  static const Variant null = Variant::Null();
  return null;
}

}  // namespace

void Recordset::Open(std::string_view sql, Connection& conn, int /*cursor*/, int lock, const Params& params) {
  if (open_) throw ScriptError(db::kObjectOpen);
  if (!conn.IsOpen()) throw DatabaseError(db::kConnectionUnusable);
  const int64_t page_size = page_size_;  // a page may set it before opening
  *this = Recordset();
  page_size_ = page_size;
  conn_ = &conn;

  sqlite3_stmt* stmt = nullptr;
  db::SingleTableQuery query;
  if (lock != adLockReadOnly && db::ParseSingleTableQuery(sql, query)) {
    // The rowid, selected first, names each row for Update and Delete.
    const std::string with_rowid =
        "SELECT rowid, " + query.columns + " FROM " + db::QuoteName(query.table) + query.rest;
    try {
      stmt = conn.Prepare(with_rowid, params);
      updatable_ = true;
      table_ = query.table;
      columns_ = query.columns;
    } catch (const DatabaseError&) {
      stmt = nullptr;  // a view or a table without rowid: read-only then
    }
  }
  if (stmt == nullptr) stmt = conn.Prepare(sql, params);
  Load(stmt, updatable_ ? 1 : 0);
  open_ = true;
}

void Recordset::OpenPage(std::string_view sql, Connection& conn, int64_t page_size, int64_t page,
                         const Params& params) {
  OpenPageOf(sql, conn, page_size, page, params, -1);
}

void Recordset::OpenPage(std::string_view sql, Connection& conn, int64_t page_size, int64_t page,
                         const Params& params, int64_t row_count) {
  if (row_count < 0) throw ScriptError(db::kArgumentOutOfRange);
  OpenPageOf(sql, conn, page_size, page, params, row_count);
}

void Recordset::OpenPageOf(std::string_view sql, Connection& conn, int64_t page_size, int64_t page,
                           const Params& params, int64_t row_count) {
  if (open_) throw ScriptError(db::kObjectOpen);
  if (!conn.IsOpen()) throw DatabaseError(db::kConnectionUnusable);
  if (page_size < 1) throw ScriptError(db::kArgumentOutOfRange);
  *this = Recordset();
  conn_ = &conn;
  page_size_ = page_size;
  if (page < 1) page = 1;

  // The line breaks end a trailing "--" comment before anything is added.
  const std::string inner = std::string(db::WithoutTrailingSemicolons(sql)) + "\n";
  total_ = row_count >= 0 ? row_count : CountRows(conn, inner, params);
  // Compared by division, so a huge page number from a request cannot overflow.
  if (page - 1 <= (total_ - 1) / page_size && total_ > 0) {
    offset_ = (page - 1) * page_size;
    std::string paged = db::HasOwnLimit(inner) ? "SELECT * FROM (" + inner + ")" : inner;
    paged += " LIMIT ? OFFSET ?";
    Params with_window = params;
    with_window.emplace_back(static_cast<long long>(page_size));
    with_window.emplace_back(static_cast<long long>(offset_));
    // Room for the page's rows at once; a count given by the caller is
    // trusted only as far as a long page.
    constexpr int64_t kMostRowsReserved = 1000;
    Load(conn.Prepare(paged, with_window), 0,
         static_cast<size_t>(std::min({page_size, total_ - offset_, kMostRowsReserved})));
  } else {
    Load(conn.Prepare("SELECT * FROM (" + inner + ") LIMIT 0", params), 0);
    offset_ = total_;
  }
  open_ = true;
}

void Recordset::Load(sqlite3_stmt* stmt, int first_column, size_t expected_rows) {
  db::ResetOnExit reset(stmt);
  // Stepped before its columns are named: a statement that a change of the
  // schema makes again is made again by its first step, and names its new
  // columns only then.
  int rc = sqlite3_step(stmt);
  const int count = sqlite3_column_count(stmt);
  fields_ = FieldNamesOf(stmt, first_column);
  if (updatable_) {
    for (int i = first_column; i < count; ++i) {
      const char* table = sqlite3_column_table_name(stmt, i);
      const char* origin = sqlite3_column_origin_name(stmt, i);
      origins_.emplace_back(table && origin && SameNameIgnoringCase(table, table_) ? origin : "");
    }
  }
  rows_ = db::RowTable(count - first_column);
  rows_.Reserve(expected_rows);
  for (; rc == SQLITE_ROW; rc = sqlite3_step(stmt)) {
    rows_.AppendRow([&](size_t field) { return ColumnVariant(stmt, first_column + static_cast<int>(field)); });
    if (updatable_) rowids_.push_back(sqlite3_column_int64(stmt, 0));
    db::ReadLog::Row(stmt);
  }
  if (rc != SQLITE_DONE) throw DatabaseError(sqlite3_errmsg(sqlite3_db_handle(stmt)));
  rows_.Trim();
  db::ReadLog::Done(stmt);
}

void Recordset::Close() {
  CheckOpen();
  const int64_t page_size = page_size_;
  *this = Recordset();  // a change not saved with Update is dropped
  page_size_ = page_size;
}

void Recordset::CheckOpen() const {
  if (!open_) throw ScriptError(db::kObjectClosed);
}

// A deleted row stays current until the next move, as in the host's record
// sets, so a loop of Delete and MoveNext ends after the last row.
bool Recordset::Eof() const {
  CheckOpen();
  return !adding_ && !after_delete_ && pos_ >= static_cast<int64_t>(rows_.Count());
}

bool Recordset::Bof() const {
  CheckOpen();
  return !adding_ && !after_delete_ && (rows_.Empty() || pos_ < 0);
}

void Recordset::RequireCurrent() const {
  CheckOpen();
  if (adding_) return;
  if (after_delete_ || pos_ < 0 || pos_ >= static_cast<int64_t>(rows_.Count()))
    throw ScriptError(db::kNoCurrentRow);
}

void Recordset::RequireUpdatable() const {
  CheckOpen();
  if (!updatable_) throw DatabaseError(db::kNotUpdatable);
}

void Recordset::MoveNext() {
  SavePending();
  if (Eof()) throw ScriptError(db::kNoCurrentRow);
  if (after_delete_)
    after_delete_ = false;  // the row after the deleted one already sits here
  else
    ++pos_;
}

void Recordset::MovePrevious() {
  SavePending();
  if (Bof()) throw ScriptError(db::kNoCurrentRow);
  after_delete_ = false;
  --pos_;
}

void Recordset::MoveFirst() {
  SavePending();
  after_delete_ = false;
  pos_ = 0;
}

void Recordset::MoveLast() {
  SavePending();
  if (rows_.Empty()) throw ScriptError(db::kNoCurrentRow);
  after_delete_ = false;
  pos_ = static_cast<int64_t>(rows_.Count()) - 1;
}

void Recordset::Move(int64_t rows) {
  SavePending();
  if ((rows > 0 && Eof()) || (rows < 0 && Bof())) throw ScriptError(db::kNoCurrentRow);
  if (rows == 0) return;
  int64_t target = pos_ + rows;
  if (after_delete_ && rows > 0) --target;
  after_delete_ = false;
  // Moving past either end stops there, as the pages' pagers expect.
  pos_ = std::clamp<int64_t>(target, -1, static_cast<int64_t>(rows_.Count()));
}

int Recordset::FieldIndex(std::string_view field) const {
  const int index = Fields().Find(field);
  if (index < 0) throw ScriptError(db::kNoSuchField);
  return index;
}

bool Recordset::HasField(std::string_view field) const { return FindField(field) >= 0; }

int Recordset::FindField(std::string_view field) const { return Fields().Find(field); }

const db::FieldNames& Recordset::Fields() const {
  static const db::FieldNames kNone;
  return fields_ ? *fields_ : kNone;
}

const Variant* Recordset::PendingValue(int index) const {
  for (const auto& [i, value] : pending_)
    if (i == index) return &value;
  return nullptr;
}

const Variant& Recordset::operator()(std::string_view field) const {
  CheckOpen();
  return CurrentValue(FieldIndex(field));
}

const Variant& Recordset::operator()(int index) const {
  CheckOpen();
  if (index < 0 || index >= FieldCount()) throw ScriptError(db::kNoSuchField);
  return CurrentValue(index);
}

const Variant& Recordset::CurrentValue(int index) const {
  RequireCurrent();
  if (const Variant* pending = PendingValue(index)) return *pending;
  if (adding_) return NullValue();
  return rows_.At(pos_, index);
}

void Recordset::Set(std::string_view field, const Variant& value) {
  RequireUpdatable();
  const int index = FieldIndex(field);
  RequireCurrent();
  for (auto& [i, pending] : pending_) {
    if (i == index) {
      pending = value;
      return;
    }
  }
  pending_.emplace_back(index, value);
}

void Recordset::AddNew() {
  RequireUpdatable();
  SavePending();
  after_delete_ = false;
  adding_ = true;
}

void Recordset::Update() {
  RequireUpdatable();
  if (adding_)
    InsertNewRow();
  else if (!pending_.empty())
    UpdateCurrentRow();
}

void Recordset::SavePending() {
  CheckOpen();
  if (adding_ || !pending_.empty()) Update();
}

void Recordset::InsertNewRow() {
  std::string sql = "INSERT INTO " + db::QuoteName(table_);
  Params values;
  if (pending_.empty()) {
    sql += " DEFAULT VALUES";
  } else {
    std::string names, marks;
    for (const auto& [index, value] : pending_) {
      if (origins_[index].empty()) throw DatabaseError("field " + Fields().Name(index) + " cannot be written");
      names += (names.empty() ? "" : ", ") + db::QuoteName(origins_[index]);
      marks += marks.empty() ? "?" : ", ?";
      values.push_back(value);
    }
    sql += " (" + names + ") VALUES (" + marks + ")";
  }
  conn_->Execute(sql, values);
  const int64_t rowid = conn_->LastInsertId();

  std::vector<Variant> row;
  if (!ReadRow(rowid, row)) {
    // Deleted again at once by someone else: show what was written.
    row.assign(FieldCount(), Variant::Null());
    for (const auto& [index, value] : pending_) row[index] = value;
  }
  rows_.Append(std::move(row));
  rowids_.push_back(rowid);
  pos_ = static_cast<int64_t>(rows_.Count()) - 1;
  adding_ = false;
  pending_.clear();
}

void Recordset::UpdateCurrentRow() {
  RequireCurrent();
  std::string assignments;
  Params values;
  for (const auto& [index, value] : pending_) {
    if (origins_[index].empty()) throw DatabaseError("field " + Fields().Name(index) + " cannot be written");
    assignments += (assignments.empty() ? "" : ", ") + db::QuoteName(origins_[index]) + " = ?";
    values.push_back(value);
  }
  values.emplace_back(static_cast<long long>(rowids_[pos_]));
  const int64_t changed =
      conn_->Execute("UPDATE " + db::QuoteName(table_) + " SET " + assignments + " WHERE rowid = ?", values);
  if (changed == 0) throw DatabaseError(db::kRowGone);

  std::vector<Variant> row;
  if (ReadRow(rowids_[pos_], row)) {
    rows_.Replace(pos_, std::move(row));
  } else {
    for (const auto& [index, value] : pending_) rows_.At(pos_, index) = value;
  }
  pending_.clear();
}

bool Recordset::ReadRow(int64_t rowid, std::vector<Variant>& row) {
  sqlite3_stmt* stmt = conn_->Prepare(
      "SELECT " + columns_ + " FROM " + db::QuoteName(table_) + " WHERE rowid = ?", {static_cast<long long>(rowid)});
  db::ResetOnExit reset(stmt);
  const int rc = sqlite3_step(stmt);
  if (rc == SQLITE_DONE) {
    db::ReadLog::Done(stmt);
    return false;
  }
  if (rc != SQLITE_ROW) throw DatabaseError(sqlite3_errmsg(sqlite3_db_handle(stmt)));
  db::ReadLog::Row(stmt);
  db::ReadLog::Stopped(stmt);
  row.clear();
  for (int i = 0; i < FieldCount(); ++i) row.push_back(ColumnVariant(stmt, i));
  return true;
}

void Recordset::Delete() {
  RequireUpdatable();
  if (adding_) {  // deleting a row not yet added just forgets it
    adding_ = false;
    pending_.clear();
    return;
  }
  RequireCurrent();
  conn_->Execute("DELETE FROM " + db::QuoteName(table_) + " WHERE rowid = ?",
                 {static_cast<long long>(rowids_[pos_])});
  rows_.Erase(pos_);
  rowids_.erase(rowids_.begin() + pos_);
  pending_.clear();
  after_delete_ = true;
}

int64_t Recordset::RecordCount() const {
  CheckOpen();
  return total_ >= 0 ? total_ : static_cast<int64_t>(rows_.Count());
}

void Recordset::PageSize(int64_t size) {
  if (size < 1) throw ScriptError(db::kArgumentOutOfRange);
  page_size_ = size;
}

int64_t Recordset::PageCount() const {
  const int64_t count = RecordCount();
  return (count + page_size_ - 1) / page_size_;
}

int64_t Recordset::AbsolutePosition() const {
  CheckOpen();
  if (rows_.Empty() && !adding_) return kPositionUnknown;
  if (Bof()) return kPositionBof;
  if (Eof()) return kPositionEof;
  if (adding_) return kPositionUnknown;
  return offset_ + pos_ + 1;
}

int64_t Recordset::AbsolutePage() const {
  const int64_t position = AbsolutePosition();
  if (position < 1) return position;
  return (position - 1) / page_size_ + 1;
}

void Recordset::AbsolutePage(int64_t page) {
  SavePending();
  if (page < 1) throw ScriptError(db::kArgumentOutOfRange);
  after_delete_ = false;
  const int64_t rows = static_cast<int64_t>(rows_.Count());
  // Past the last row: at EOF, as a move past the end would leave it.
  if (page - 1 >= (offset_ + rows + page_size_ - 1) / page_size_) {
    pos_ = rows;
    return;
  }
  const int64_t index = (page - 1) * page_size_ - offset_;
  if (index < 0) throw DatabaseError("page " + std::to_string(page) + " was not loaded");
  pos_ = std::min(index, rows);
}

}  // namespace tarvenix
