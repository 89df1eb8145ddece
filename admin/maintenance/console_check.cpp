#include "admin/maintenance/console_check.h"

#include <sqlite3.h>

#include <array>
#include <cctype>
#include <cstring>
#include <regex>
#include <string>

namespace tarvenix::maintenance {
namespace {

constexpr std::string_view kNotAllowed = "not authorized";
// A backup is restored only when its schema is exactly the program's own:
// a schema changed here would make every later backup unrestorable.
constexpr std::string_view kSchemaStays =
    "not authorized: the console does not change the schema (no table, index, trigger or view is created, "
    "dropped or altered), so that every backup stays restorable";

// The lists, the counts and the title search read these as the truth
// about the notices, and readers add the views in memory by the numbers of
// the stores of counts: a row written here by hand would make them false.
constexpr std::string_view kKeptStays =
    "not authorized: the console does not write the tables the program keeps from the notices (the log of list "
    "moves, the title grams, the kept counts, the replaced notices); they change with the notices themselves";

// Tables the schema's triggers keep in step with the notices, and the
// numbers of the stores of counts kept in memory.
constexpr std::array<std::string_view, 9> kKeptTables = {
    "notice_list_moves",  "notice_list_changes",    "notice_counts",      "notice_type_counts", "notice_replaced",
    "notice_title_positions", "notice_title_grams", "notice_gram_counts", "count_stores"};

// The names of the table that holds the schema.
constexpr std::array<std::string_view, 4> kSchemaTables = {"sqlite_master", "sqlite_schema", "sqlite_temp_master",
                                                           "sqlite_temp_schema"};

// Pragmas that only report, and take a name to report on.
constexpr std::array<std::string_view, 10> kReportsOn = {"table_info",       "table_xinfo",  "table_list",
                                                         "index_list",       "index_info",   "index_xinfo",
                                                         "foreign_key_list", "foreign_key_check",
                                                         "integrity_check",  "quick_check"};
// Pragmas that only report when given no value.
constexpr std::array<std::string_view, 14> kReportsWithoutValue = {
    "user_version", "schema_version", "application_id", "page_size",     "page_count",
    "freelist_count", "journal_mode", "encoding",       "data_version",  "foreign_keys",
    "auto_vacuum",  "compile_options", "collation_list", "database_list"};

// Functions that load code or reach files: not built into SQLite apart from
// the first two, and refused by name should a build bring them.
constexpr std::array<std::string_view, 5> kFileOrCodeFunctions = {"load_extension", "fts3_tokenizer", "writefile",
                                                                  "readfile", "edit"};

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

template <size_t N>
bool OneOf(const char* name, const std::array<std::string_view, N>& names) {
  if (name == nullptr) return false;
  for (std::string_view n : names)
    if (EqualsIgnoringCase(name, n)) return true;
  return false;
}

bool SqliteOwn(const char* table) {
  return table != nullptr && std::strlen(table) >= 7 && EqualsIgnoringCase(std::string_view(table, 7), "sqlite_");
}

int Judge(void* context, int action, const char* first, const char* second, const char* database,
          const char* trigger) {
  ConsoleJudge& seen = *static_cast<ConsoleJudge*>(context);
  const auto refuse = [&] {
    seen.refused = true;
    return SQLITE_DENY;
  };
  switch (action) {
    case SQLITE_CREATE_TABLE:
    case SQLITE_CREATE_INDEX:
    case SQLITE_CREATE_VIEW:
    case SQLITE_CREATE_TRIGGER:
    case SQLITE_CREATE_VTABLE:
    case SQLITE_DROP_TABLE:
    case SQLITE_DROP_INDEX:
    case SQLITE_DROP_VIEW:
    case SQLITE_DROP_TRIGGER:
    case SQLITE_DROP_VTABLE:
    case SQLITE_ALTER_TABLE:
    case SQLITE_CREATE_TEMP_TABLE:
    case SQLITE_CREATE_TEMP_INDEX:
    case SQLITE_CREATE_TEMP_VIEW:
    case SQLITE_CREATE_TEMP_TRIGGER:
    case SQLITE_DROP_TEMP_TABLE:
    case SQLITE_DROP_TEMP_INDEX:
    case SQLITE_DROP_TEMP_VIEW:
    case SQLITE_DROP_TEMP_TRIGGER:
      seen.schema_change = true;
      return refuse();
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
      // A CREATE or DROP is first asked as a write of the schema table.
      if (OneOf(first, kSchemaTables)) {
        seen.schema_change = true;
        return refuse();
      }
      break;
    default:
      break;
  }
  // What lives in one handle only would stay with the site's pooled handle.
  if (database != nullptr && EqualsIgnoringCase(database, "temp")) return refuse();
  switch (action) {
    case SQLITE_ATTACH:
    case SQLITE_DETACH:
    case SQLITE_ANALYZE:  // writes sqlite_stat1
      return refuse();
    case SQLITE_PRAGMA:
      if (!OneOf(first, kReportsOn) && !(second == nullptr && OneOf(first, kReportsWithoutValue))) return refuse();
      return SQLITE_OK;
    case SQLITE_FUNCTION:
      if (OneOf(second, kFileOrCodeFunctions)) return refuse();
      return SQLITE_OK;
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
      // The schema's own triggers and the program's stores keep these
      // tables; a statement may set them going, never write the tables
      // itself. SQLite's own tables
      // (sqlite_sequence, sqlite_stat1) are the engine's.
      if (trigger == nullptr && OneOf(first, kKeptTables)) {
        seen.kept_table_write = true;
        return refuse();
      }
      if (SqliteOwn(first)) return refuse();
      return SQLITE_OK;
    default:
      return SQLITE_OK;
  }
}

// The text after any blanks, comments and empty statements.
std::string_view SkipEmpty(std::string_view s) {
  for (;;) {
    while (!s.empty() && (std::isspace(static_cast<unsigned char>(s.front())) || s.front() == ';')) s.remove_prefix(1);
    if (s.starts_with("--")) {
      const size_t end = s.find('\n');
      s = end == std::string_view::npos ? std::string_view() : s.substr(end + 1);
    } else if (s.starts_with("/*")) {
      const size_t end = s.find("*/", 2);
      s = end == std::string_view::npos ? std::string_view() : s.substr(end + 2);
    } else {
      return s;
    }
  }
}

struct Finalize {
  sqlite3_stmt*& stmt;
  ~Finalize() { sqlite3_finalize(stmt); }
};

// Whether the program SQLite made for `text` (one statement) vacuums: the
// authorizer is told nothing of VACUUM, and VACUUM INTO writes a whole copy
// of the file wherever it is told. The program is read through EXPLAIN of
// the same text; a text whose EXPLAIN does not prepare as exactly that one
// statement counts as vacuuming.
bool Vacuums(sqlite3* db, std::string_view text) {
  const std::string explain = "EXPLAIN " + std::string(text);
  sqlite3_stmt* stmt = nullptr;
  Finalize finalize{stmt};
  const char* tail = nullptr;
  if (sqlite3_prepare_v2(db, explain.c_str(), static_cast<int>(explain.size()), &stmt, &tail) != SQLITE_OK ||
      stmt == nullptr || !SkipEmpty(std::string_view(tail, explain.c_str() + explain.size() - tail)).empty())
    return true;
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    const unsigned char* opcode = sqlite3_column_text(stmt, 1);
    if (opcode != nullptr && EqualsIgnoringCase(reinterpret_cast<const char*>(opcode), "Vacuum")) return true;
  }
  return rc != SQLITE_DONE;
}

}  // namespace

std::string FromJetDelete(std::string_view sql) {
  static const std::regex jet(R"(^(\s*DELETE)\s+\*\s*(FROM\b))", std::regex::icase);
  return std::regex_replace(std::string(sql), jet, "$1 $2", std::regex_constants::format_first_only);
}

void FenceConsoleHandle(sqlite3* db, ConsoleJudge& judge) {
  // VACUUM attaches the file it builds, so it fails here too.
  sqlite3_limit(db, SQLITE_LIMIT_ATTACHED, 0);
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
  // Its two-argument form takes a pointer to code.
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_FTS3_TOKENIZER, 0, nullptr);
  // No writes to the schema table or raw pages, no journal switched off.
  sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_set_authorizer(db, Judge, &judge);
}

sqlite3_stmt* PrepareConsoleStatement(sqlite3* db, ConsoleJudge& judge, const std::string& sql, std::string& refusal) {
  const std::string_view whole(sql);
  // SQLite itself steps over the empty statements before the first one.
  const std::string_view text = SkipEmpty(whole);
  sqlite3_stmt* stmt = nullptr;
  const char* tail = nullptr;
  judge = ConsoleJudge();
  const int rc = sqlite3_prepare_v2(db, text.data(), static_cast<int>(text.size()), &stmt, &tail);
  const auto refuse = [&](std::string why) -> sqlite3_stmt* {
    sqlite3_finalize(stmt);
    refusal = std::move(why);
    return nullptr;
  };
  const auto refused = [&] {
    return std::string(judge.schema_change ? kSchemaStays : judge.kept_table_write ? kKeptStays : kNotAllowed);
  };
  if (judge.refused) return refuse(refused());
  if (rc != SQLITE_OK) return refuse(sqlite3_errmsg(db));
  if (stmt == nullptr) return refuse("no statement to run");
  const std::string_view statement(text.data(), tail - text.data());
  const std::string_view rest(tail, text.data() + text.size() - tail);
  if (!SkipEmpty(rest).empty()) return refuse("one statement at a time: the text holds more than one");
  // An EXPLAIN only lists the program; it runs none of it.
  if (sqlite3_stmt_isexplain(stmt) == 0 && Vacuums(db, statement)) return refuse(std::string(kNotAllowed));
  if (judge.refused) return refuse(refused());
  return stmt;
}

}  // namespace tarvenix::maintenance
