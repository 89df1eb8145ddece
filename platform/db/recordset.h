// The record set the pages read and change rows through.
//
// Open() runs the query and holds its rows in memory; fields are read by name
// without regard to case. A record set opened with a lock other than
// read-only over a single-table SELECT can also change rows: AddNew ...
// Update inserts, field changes + Update rewrite the current row (by rowid),
// Delete removes it.
//
// OpenPage() serves long lists: it counts the rows of the query and loads
// only the rows of one page (LIMIT/OFFSET), while RecordCount, PageCount
// and AbsolutePage report figures for the whole query, as a record set of
// all rows would. A caller that knows the count already (the database
// keeps some counts as rows change) passes it, and nothing is counted.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/field_names.h"
#include "platform/db/row_table.h"

namespace tarvenix {

// The cursor and lock kinds the pages name; only read-only versus changing
// matters here.
enum CursorType { adOpenForwardOnly = 0, adOpenKeyset = 1, adOpenDynamic = 2, adOpenStatic = 3 };
enum LockType { adLockReadOnly = 1, adLockPessimistic = 2, adLockOptimistic = 3, adLockBatchOptimistic = 4 };

class Recordset {
 public:
  Recordset() = default;

  void Open(std::string_view sql, Connection& conn, int cursor = adOpenForwardOnly,
            int lock = adLockReadOnly, const Params& params = {});
  // Rows of page `page` (1-based) of `page_size`; `page` beyond the last page
  // gives no rows. Read-only.
  void OpenPage(std::string_view sql, Connection& conn, int64_t page_size, int64_t page,
                const Params& params = {});
  // The same, with `row_count` taken as the number of rows the query gives
  // (it must not be negative).
  void OpenPage(std::string_view sql, Connection& conn, int64_t page_size, int64_t page, const Params& params,
                int64_t row_count);
  void Close();  // throws when not open
  bool IsOpen() const { return open_; }

  bool Eof() const;
  bool Bof() const;
  void MoveNext();
  void MovePrevious();
  void MoveFirst();
  void MoveLast();
  void Move(int64_t rows);

  // Field of the current row (during AddNew, the value set so far, null
  // when none); an unknown name, or no current row, throws ScriptError.
  const Variant& operator()(std::string_view field) const;
  const Variant& operator()(int index) const;
  bool HasField(std::string_view field) const;
  // The index of the field a read by that name gives, -1 when there is none.
  int FindField(std::string_view field) const;
  int FieldCount() const { return Fields().Count(); }
  // The current row's values, field after field, while reading them by
  // index gives exactly those (a current row, nothing set and not saved,
  // no row being added); null otherwise. Asked again at each read, it is
  // as safe as a read by index and costs a few comparisons.
  const Variant* CurrentValues() const {
    if (!open_ || adding_ || after_delete_ || !pending_.empty()) return nullptr;
    if (rows_.Width() == 0 || pos_ < 0 || pos_ >= static_cast<int64_t>(rows_.Count())) return nullptr;
    return &rows_.At(static_cast<size_t>(pos_), 0);
  }
  const std::string& FieldName(int index) const { return Fields().Name(index); }

  // Changing rows (record sets opened with a changing lock only; others
  // throw). Update writes only the fields Set since the last Update and
  // reads the row back, so generated ids and defaults show at once.
  void Set(std::string_view field, const Variant& value);
  void AddNew();
  void Update();
  void Delete();

  // Paging over the rows held (or, after OpenPage, over the whole query).
  int64_t RecordCount() const;
  int64_t PageSize() const { return page_size_; }
  void PageSize(int64_t size);
  int64_t PageCount() const;
  int64_t AbsolutePage() const;
  void AbsolutePage(int64_t page);  // moves to the first row of that page
  // 1-based position of the current row in the whole query.
  int64_t AbsolutePosition() const;

  // What AbsolutePage and AbsolutePosition report without a current row.
  static constexpr int64_t kPositionUnknown = -1;  // empty record set
  static constexpr int64_t kPositionBof = -2;
  static constexpr int64_t kPositionEof = -3;

 private:
  // OpenPage, counting the rows when `row_count` is negative.
  void OpenPageOf(std::string_view sql, Connection& conn, int64_t page_size, int64_t page, const Params& params,
                  int64_t row_count);
  void CheckOpen() const;
  void RequireCurrent() const;
  void RequireUpdatable() const;
  int FieldIndex(std::string_view field) const;
  // Field `index` (a valid one) of the current row.
  const Variant& CurrentValue(int index) const;
  // Reads the statement's rows; `expected_rows` is room made beforehand.
  void Load(sqlite3_stmt* stmt, int first_column, size_t expected_rows = 0);
  // A pending AddNew or field change is saved before the cursor moves.
  void SavePending();
  void InsertNewRow();
  void UpdateCurrentRow();
  // Reads the row with `rowid` again, as the query selects it.
  bool ReadRow(int64_t rowid, std::vector<Variant>& row);
  const Variant* PendingValue(int index) const;

  bool open_ = false;
  bool updatable_ = false;
  Connection* conn_ = nullptr;
  std::string table_;                // updatable sets: the table
  std::string columns_;              // updatable sets: the select list
  const db::FieldNames& Fields() const;
  // Shared by the record sets of one statement: a statement gives the
  // same names every time, and hashing them again cost more than its rows.
  std::shared_ptr<const db::FieldNames> fields_;
  std::vector<std::string> origins_; // updatable sets: each field's table column, "" if computed
  db::RowTable rows_;
  std::vector<int64_t> rowids_;
  int64_t pos_ = 0;            // index into rows_; rows_.size() is EOF, -1 BOF
  int64_t offset_ = 0;         // rows before rows_[0] in the whole query (OpenPage)
  int64_t total_ = -1;         // whole query's row count when paged, else -1
  int64_t page_size_ = 10;
  bool after_delete_ = false;  // the current row was deleted; the next move stays put
  // Pending change: AddNew, or field edits of the current row.
  bool adding_ = false;
  std::vector<std::pair<int, Variant>> pending_;
};

}  // namespace tarvenix
