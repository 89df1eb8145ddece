#include "platform/db/variant_values.h"

#include <sqlite3.h>

#include <string>
#include <string_view>

#include "platform/db/connection.h"  // DatabaseError

namespace tarvenix {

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

// The column's value is looked up once for its type, its bytes and their
// number, where each sqlite3_column_ call would look it up again: record
// sets read every column of every row. The handles are opened without
// SQLite's mutex, so an unprotected value reads as a protected one.
Variant ColumnVariant(sqlite3_stmt* stmt, int column) {
  sqlite3_value* value = sqlite3_column_value(stmt, column);
  switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
      return Variant(static_cast<long long>(sqlite3_value_int64(value)));
    case SQLITE_FLOAT:
      return Variant(sqlite3_value_double(value));
    case SQLITE_NULL:
      return Variant::Null();
    case SQLITE_TEXT: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
      return Variant(std::string_view(text ? text : "", static_cast<size_t>(sqlite3_value_bytes(value))));
    }
    default: {  // a blob, read as its bytes
      const auto* bytes = static_cast<const char*>(sqlite3_value_blob(value));
      const int size = sqlite3_value_bytes(value);
      return Variant(std::string_view(bytes ? bytes : "", static_cast<size_t>(size)));
    }
  }
}

}  // namespace tarvenix
