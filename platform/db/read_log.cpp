#include "platform/db/read_log.h"

#include <sqlite3.h>

#include <exception>

#include "platform/db/statement_run.h"
#include "platform/db/statement_use.h"

namespace tarvenix::db {
namespace {

// A block that reads more than this is made again after a change rather
// than checked: keeping its rows would cost more than it saves.
constexpr size_t kMostLoggedBytes = 256 << 10;

thread_local ReadLog* recording = nullptr;

void AppendBytes(std::string& out, const void* bytes, size_t size) {
  out.append(static_cast<const char*>(bytes), size);
}

// The current row, read as the data layer reads columns, each value with
// its type, so that no two different rows give the same image.
void AppendRow(std::string& out, sqlite3_stmt* stmt, int columns) {
  for (int i = 0; i < columns; ++i) {
    sqlite3_value* value = sqlite3_column_value(stmt, i);
    const int type = sqlite3_value_type(value);
    out.push_back(static_cast<char>(type));
    switch (type) {
      case SQLITE_INTEGER: {
        const sqlite3_int64 n = sqlite3_value_int64(value);
        AppendBytes(out, &n, sizeof n);
        break;
      }
      case SQLITE_FLOAT: {
        const double d = sqlite3_value_double(value);
        AppendBytes(out, &d, sizeof d);
        break;
      }
      case SQLITE_NULL:
        break;
      default: {
        const void* bytes = type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_value_text(value))
                                                : sqlite3_value_blob(value);
        const uint32_t size = static_cast<uint32_t>(sqlite3_value_bytes(value));
        AppendBytes(out, &size, sizeof size);
        if (bytes != nullptr) AppendBytes(out, bytes, size);
      }
    }
  }
}

}  // namespace

ReadLog::Recording::Recording(ReadLog& log) : log_(log), outer_(recording) { recording = &log_; }

ReadLog::Recording::~Recording() {
  recording = outer_;
  if (outer_ == nullptr) return;
  try {
    outer_->Append(log_);
  } catch (const std::exception&) {  // no memory for the copy: the outer block cannot be checked
    outer_->Break();
  }
}

bool ReadLog::Checkable() const { return !broken_ && (reads_.empty() || reads_.back().ended); }

void ReadLog::Break() {
  broken_ = true;
  reads_.clear();
  reads_.shrink_to_fit();
  current_ = nullptr;
  bytes_ = 0;
}

ReadLog::Read* ReadLog::Current(sqlite3_stmt* stmt) {
  if (broken_) return nullptr;
  if (stmt != current_) {  // stepped outside what was recorded
    Break();
    return nullptr;
  }
  return &reads_.back();
}

void ReadLog::Append(const ReadLog& inner) {
  if (broken_) return;
  if (!inner.Checkable() || !Checkable() || (db_ != nullptr && inner.db_ != nullptr && db_ != inner.db_) ||
      bytes_ + inner.bytes_ > kMostLoggedBytes) {
    Break();
    return;
  }
  if (inner.db_ != nullptr) db_ = inner.db_;
  reads_.insert(reads_.end(), inner.reads_.begin(), inner.reads_.end());
  bytes_ += inner.bytes_;
  current_ = nullptr;
}

void ReadLog::Began(sqlite3_stmt* stmt, std::string_view sql, const Params& params, bool plain_read) {
  ReadLog* log = recording;
  if (log == nullptr || log->broken_) return;
  if (!plain_read) {
    log->Break();
    return;
  }
  sqlite3* db = sqlite3_db_handle(stmt);
  // A read before it that never ended failed, and the block saw it fail.
  if ((log->db_ != nullptr && log->db_ != db) || !log->Checkable()) {
    log->Break();
    return;
  }
  log->db_ = db;
  Read& read = log->reads_.emplace_back();
  read.sql = sql;
  read.params = params;
  read.columns = sqlite3_column_count(stmt);
  log->current_ = stmt;
  // A value's text counts too: a search's words are in its values, and a
  // kept block's reads must not outgrow what its store counts them as.
  log->bytes_ += sizeof(Read) + sql.size() + params.size() * sizeof(Variant);
  for (const Variant& value : params)
    if (const std::string* text = value.AsText()) log->bytes_ += text->capacity();
}

void ReadLog::Row(sqlite3_stmt* stmt) {
  if (recording == nullptr) return;
  ReadLog& log = *recording;
  Read* read = log.Current(stmt);
  if (read == nullptr) return;
  const size_t before = read->image.size();
  AppendRow(read->image, stmt, read->columns);
  ++read->rows;
  log.bytes_ += read->image.size() - before;
  if (log.bytes_ > kMostLoggedBytes) log.Break();
}

void ReadLog::Ended(sqlite3_stmt* stmt, bool done) {
  if (recording == nullptr) return;
  if (Read* read = recording->Current(stmt)) {
    read->ended = true;
    read->done = done;
    recording->current_ = nullptr;
  }
}

void ReadLog::Done(sqlite3_stmt* stmt) { Ended(stmt, true); }

void ReadLog::Stopped(sqlite3_stmt* stmt) { Ended(stmt, false); }

void ReadLog::Unrecordable() {
  if (recording != nullptr) recording->Break();
}

void ReadLog::Include(const ReadLog* kept) {
  if (recording == nullptr) return;
  if (kept == nullptr)
    recording->Break();
  else
    recording->Append(*kept);
}

bool ReadLog::StillGives(const std::function<sqlite3_stmt*(std::string_view sql)>& prepare) const {
  if (!Checkable()) return false;
  std::string row;
  for (const Read& read : reads_) {
    try {
      sqlite3_stmt* stmt = prepare(read.sql);
      ResetOnExit reset(stmt);
      BindAll(stmt, read.params);
      if (sqlite3_column_count(stmt) != read.columns) return false;
      size_t offset = 0;
      for (int64_t i = 0; i < read.rows; ++i) {
        if (sqlite3_step(stmt) != SQLITE_ROW) return false;
        row.clear();
        AppendRow(row, stmt, read.columns);
        if (read.image.compare(offset, row.size(), row) != 0) return false;
        offset += row.size();
      }
      if (read.done && sqlite3_step(stmt) != SQLITE_DONE) return false;
    } catch (const std::exception&) {
      return false;
    }
  }
  return true;
}

}  // namespace tarvenix::db
