#include "schema/site_shape.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <string_view>
#include <vector>

#include "platform/db/connection.h"
#include "schema/site_database.h"

namespace tarvenix {
namespace {

// `sql` with its comments dropped and every run of blanks made one space;
// what is quoted stays as it is.
std::string Normalized(std::string_view sql) {
  // A single pass over the bytes, where blank remembers that whitespace or a comment was skipped
  // since the last byte written. The space is written only when another byte follows, so the
  // result has none at its start or end.
  std::string out;
  bool blank = false;
  for (size_t i = 0; i < sql.size();) {
    const char c = sql[i];
    if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
      const size_t end = sql.find('\n', i);
      // The line break itself is left for the next round, which skips it as a blank. A comment
      // with no line break after it runs to the end of the text.
      i = end == std::string_view::npos ? sql.size() : end;
      blank = true;
    } else if (c == '/' && i + 1 < sql.size() && sql[i + 1] == '*') {
      const size_t end = sql.find("*/", i + 2);
      i = end == std::string_view::npos ? sql.size() : end + 2;
      blank = true;
    } else if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
      blank = true;
    } else {
      if (blank && !out.empty()) out += ' ';
      blank = false;
      // Quoted parts are copied in one piece, because blanks and comment marks inside them are
      // content: the default ' ' of a column must stay different from '' and from two blanks, and
      // "--" inside a literal starts no comment. For 'it''s' the scan steps over the doubled quote
      // and stops after the last one. Names in brackets have no such doubling, so the first ] ends
      // them. A quote that is never closed runs to the end of the text.
      if (c == '\'' || c == '"' || c == '`' || c == '[') {
        const char close = c == '[' ? ']' : c;
        size_t end = i + 1;
        while (end < sql.size()) {
          if (sql[end] != close) {
            ++end;
          } else if (close != ']' && end + 1 < sql.size() && sql[end + 1] == close) {
            end += 2;  // a doubled quote inside stands for one
          } else {
            ++end;
            break;
          }
        }
        out.append(sql.substr(i, end - i));
        i = end;
      } else {
        out += c;
        ++i;
      }
    }
  }
  return out;
}

// Owns one prepared statement and releases it on every way out of the scope, exceptions included.
// Finalizing a null statement does nothing, so it may be declared before the prepare that fills
// it.
struct Finalize {
  sqlite3_stmt* stmt = nullptr;
  ~Finalize() { sqlite3_finalize(stmt); }
};

// Every row of `sql` (with `name` bound to ?1 when given), its columns
// separated by '|', one line each, in SQLite's order.
std::vector<std::string> Rows(sqlite3* db, const char* sql, const std::string* name = nullptr) {
  Finalize f;
  if (sqlite3_prepare_v2(db, sql, -1, &f.stmt, nullptr) != SQLITE_OK) throw DatabaseError(sqlite3_errmsg(db));
  // SQLITE_TRANSIENT makes SQLite take its own copy of the name, so the binding does not depend on
  // how long the caller's string lives.
  if (name != nullptr) sqlite3_bind_text(f.stmt, 1, name->c_str(), static_cast<int>(name->size()), SQLITE_TRANSIENT);
  std::vector<std::string> rows;
  int rc;
  while ((rc = sqlite3_step(f.stmt)) == SQLITE_ROW) {
    std::string row;
    for (int column = 0; column < sqlite3_column_count(f.stmt); ++column) {
      if (column > 0) row += '|';
      // The type is asked before the text, since reading a value as text may convert it and leave
      // its reported type undefined. Other values are put in quotes and NULL is not, so a column
      // with no default (NULL) differs from one declared DEFAULT NULL ('NULL'). The hfcs column of
      // myxinxi gives '1'|'hfcs'|'INTEGER'|'1'|'0'|'0'|'0' in the column query.
      if (sqlite3_column_type(f.stmt, column) == SQLITE_NULL) {
        row += "NULL";
      } else {
        const unsigned char* text = sqlite3_column_text(f.stmt, column);
        row += '\'';
        row += text != nullptr ? reinterpret_cast<const char*>(text) : "";
        row += '\'';
      }
    }
    rows.push_back(std::move(row));
  }
  // The loop also ends on an error. Without this check a list cut short would pass for the
  // complete one, and the shape would describe less than the schema holds.
  if (rc != SQLITE_DONE) throw DatabaseError(sqlite3_errmsg(db));
  return rows;
}

// Appends each row as a line of its own behind head; an empty list adds nothing, so a table
// without foreign keys simply has no key lines.
void Lines(std::string& shape, std::string_view head, const std::vector<std::string>& rows) {
  for (const std::string& row : rows) shape.append(head).append(row).append("\n");
}

}  // namespace

// Only the schema counts: neither the rows of the tables nor user_version enter the text, so a
// caller that cares about the version has to check it separately. Objects with SQLite's own names
// are not filtered out, so sqlite_sequence, which AUTOINCREMENT brings, is listed as well.
std::string SchemaShape(sqlite3* db) {
  std::string shape;
  // The encoding belongs to the file rather than to an object, so no statement in the schema table
  // would show a difference in it.
  Lines(shape, "encoding ", Rows(db, "PRAGMA main.encoding"));
  Finalize objects;
  // Sorting makes the order of creation irrelevant: an upgrade from version 1 makes the replaced
  // notices before the title index, a fresh database after it, and both must give the same text.
  // The root page of an object is left out for the same reason, as it depends on how the file
  // grew. The main prefix keeps temporary and attached schemas out.
  if (sqlite3_prepare_v2(db, "SELECT type, name, tbl_name, sql FROM main.sqlite_schema ORDER BY type, name", -1,
                         &objects.stmt, nullptr) != SQLITE_OK)
    throw DatabaseError(sqlite3_errmsg(db));
  int rc;
  while ((rc = sqlite3_step(objects.stmt)) == SQLITE_ROW) {
    // Copies the value, because SQLite's pointer holds only until the statement steps again. A
    // NULL becomes empty text; that is what the sql column holds for an index SQLite made itself
    // for a UNIQUE or PRIMARY KEY constraint.
    const auto text = [&](int column) {
      const unsigned char* value = sqlite3_column_text(objects.stmt, column);
      return std::string(value != nullptr ? reinterpret_cast<const char*>(value) : "");
    };
    const std::string type = text(0);
    const std::string name = text(1);
    // For example "index hf_username on hf: CREATE INDEX hf_username ON hf (username)". Triggers
    // and views have no detail lines, so for them this statement is the whole description.
    shape += type + " " + name + " on " + text(2) + ": " + Normalized(text(3)) + "\n";
    if (type == "table") {
      // The xinfo form also lists hidden and generated columns, which the plain table_info leaves
      // out. The position (cid) is part of each line, so the same columns in another order make
      // another shape.
      Lines(shape, "  column ",
            Rows(db, "SELECT cid, name, type, \"notnull\", dflt_value, pk, hidden FROM pragma_table_xinfo(?1, 'main')",
                 &name));
      // A foreign key over several columns gives one row per column, so both id and seq are needed
      // for a fixed order.
      Lines(shape, "  key ",
            Rows(db,
                 "SELECT id, seq, \"table\", \"from\", \"to\", on_update, on_delete, match "
                 "FROM pragma_foreign_key_list(?1, 'main') ORDER BY id, seq",
                 &name));
      Lines(shape, "  index ",
            Rows(db, "SELECT name, \"unique\", origin, partial FROM pragma_index_list(?1, 'main') ORDER BY name",
                 &name));
    } else if (type == "index") {
      // Describes the index by its effect: each part's column, direction and collation, and
      // whether it belongs to the key or is only carried along. For an index without a statement
      // these lines are what tells its columns.
      Lines(shape, "  part ",
            Rows(db, "SELECT seqno, cid, name, \"desc\", coll, key FROM pragma_index_xinfo(?1, 'main')", &name));
    }
  }
  // As in Rows, a walk that stopped on an error must not return the part written so far.
  if (rc != SQLITE_DONE) throw DatabaseError(sqlite3_errmsg(db));
  return shape;
}

// The static is initialized by the first call, and calls from other threads wait for it meanwhile.
// If building it throws, nothing is kept and the next call tries again. The reference stays valid
// until the program's statics are destroyed.
const std::string& SiteSchemaShape() {
  static const std::string shape = [] {
    sqlite3* db = nullptr;
    // Holds a reference to the pointer, not its value, since the pointer is still null here and is
    // set by the open below. SQLite usually hands out a handle even when opening fails, and that
    // one has to be closed too; closing null does nothing.
    struct Close {
      sqlite3*& db;
      ~Close() { sqlite3_close_v2(db); }
    } close{db};
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, nullptr) != SQLITE_OK)
      throw DatabaseError("out of memory");
    // Uses the function that CreateSiteDatabase uses for a new file, so a change to the schema
    // scripts reaches the expected shape without a second list to maintain.
    CreateSiteSchema(db);
    // The text is complete before the guard closes the database, and it keeps nothing that points
    // into it.
    return SchemaShape(db);
  }();
  return shape;
}

}  // namespace tarvenix
