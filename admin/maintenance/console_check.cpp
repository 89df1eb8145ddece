#include "admin/maintenance/console_check.h"

#include <sqlite3.h>

#include <array>
#include <cctype>
#include <cstring>
#include <regex>

namespace tarvenix::maintenance {
namespace {

constexpr std::string_view kNotAllowed = "not authorized";

// Tables the schema's triggers keep in step with the notices.
constexpr std::array<std::string_view, 6> kKeptTables = {"notice_counts",          "notice_type_counts",
                                                         "notice_replaced",        "notice_title_positions",
                                                         "notice_title_grams",     "notice_gram_counts"};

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

// What the statement was seen to do while it was prepared.
struct Seen {
  bool refused = false;
  bool schema_change = false;    // CREATE, DROP or ALTER of a table, index or view
  bool writes_sqlite_own = false;  // outside a schema change
  bool pragma = false;
};

int Judge(void* context, int action, const char* first, const char* second, const char* database,
          const char* trigger) {
  Seen& seen = *static_cast<Seen*>(context);
  const auto refuse = [&] {
    seen.refused = true;
    return SQLITE_DENY;
  };
  // What lives in one handle only would stay with the site's pooled handle.
  if (database != nullptr && EqualsIgnoringCase(database, "temp")) return refuse();
  switch (action) {
    case SQLITE_ATTACH:
    case SQLITE_DETACH:
    case SQLITE_CREATE_TRIGGER:
    case SQLITE_DROP_TRIGGER:
    case SQLITE_CREATE_TEMP_TRIGGER:
    case SQLITE_DROP_TEMP_TRIGGER:
    case SQLITE_CREATE_TEMP_TABLE:
    case SQLITE_CREATE_TEMP_INDEX:
    case SQLITE_CREATE_TEMP_VIEW:
    case SQLITE_DROP_TEMP_TABLE:
    case SQLITE_DROP_TEMP_INDEX:
    case SQLITE_DROP_TEMP_VIEW:
    case SQLITE_ANALYZE:  // writes sqlite_stat1
      return refuse();
    case SQLITE_PRAGMA:
      if (!OneOf(first, kReportsOn) && !(second == nullptr && OneOf(first, kReportsWithoutValue))) return refuse();
      seen.pragma = true;
      return SQLITE_OK;
    case SQLITE_FUNCTION:
      if (second != nullptr && EqualsIgnoringCase(second, "load_extension")) return refuse();
      return SQLITE_OK;
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
      // The schema's own triggers keep these tables; a statement may set
      // them going, never write the tables itself.
      if (trigger == nullptr && OneOf(first, kKeptTables)) return refuse();
      if (SqliteOwn(first)) seen.writes_sqlite_own = true;
      return SQLITE_OK;
    case SQLITE_DROP_TABLE:
    case SQLITE_ALTER_TABLE:
      if (OneOf(action == SQLITE_ALTER_TABLE ? second : first, kKeptTables)) return refuse();
      seen.schema_change = true;
      return SQLITE_OK;
    case SQLITE_CREATE_TABLE:
    case SQLITE_CREATE_INDEX:
    case SQLITE_CREATE_VIEW:
    case SQLITE_DROP_INDEX:
    case SQLITE_DROP_VIEW:
    case SQLITE_CREATE_VTABLE:
    case SQLITE_DROP_VTABLE:
      seen.schema_change = true;
      return SQLITE_OK;
    default:
      return SQLITE_OK;
  }
}

// The text after any blanks and comments.
std::string_view SkipBlanksAndComments(std::string_view s) {
  for (;;) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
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

bool BeginsWithWord(std::string_view s, std::string_view word) {
  s = SkipBlanksAndComments(s);
  if (s.size() < word.size() || !EqualsIgnoringCase(s.substr(0, word.size()), word)) return false;
  return s.size() == word.size() || !(std::isalnum(static_cast<unsigned char>(s[word.size()])) || s[word.size()] == '_');
}

}  // namespace

std::string FromJetDelete(std::string_view sql) {
  static const std::regex jet(R"(^(\s*DELETE)\s+\*\s*(FROM\b))", std::regex::icase);
  return std::regex_replace(std::string(sql), jet, "$1 $2", std::regex_constants::format_first_only);
}

ConsoleVerdict JudgeConsoleStatement(const std::filesystem::path& file, const std::string& sql) {
  if (BeginsWithWord(sql, "VACUUM")) return {std::string(kNotAllowed)};

  sqlite3* db = nullptr;
  struct Close {
    sqlite3*& db;
    ~Close() { sqlite3_close_v2(db); }
  } close{db};
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
    return {db != nullptr ? sqlite3_errmsg(db) : "unable to open database file"};
  sqlite3_busy_timeout(db, 5000);
  Seen seen;
  sqlite3_set_authorizer(db, Judge, &seen);

  sqlite3_stmt* stmt = nullptr;
  const char* tail = nullptr;
  const int rc = sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &stmt, &tail);
  sqlite3_finalize(stmt);
  if (seen.refused) return {std::string(kNotAllowed)};
  if (rc != SQLITE_OK) return {sqlite3_errmsg(db)};
  if (seen.writes_sqlite_own && !seen.schema_change) return {std::string(kNotAllowed)};
  std::string_view rest(tail, sql.c_str() + sql.size() - tail);
  for (rest = SkipBlanksAndComments(rest); rest.starts_with(';'); rest = SkipBlanksAndComments(rest.substr(1))) {
  }
  if (!rest.empty()) return {"one statement at a time: the text holds more than one"};
  return {"", seen.pragma};
}

}  // namespace tarvenix::maintenance
