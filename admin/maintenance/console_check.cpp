#include "admin/maintenance/console_check.h"

#include <sqlite3.h>

#include <array>
#include <cctype>
#include <cstring>
#include <regex>
#include <string>

namespace tarvenix::maintenance {
namespace {

// Each refusal in the page's own words: what is refused, and why.
//
// A backup is restored only when its schema is exactly the program's own:
// a schema changed here would make every later backup unrestorable.
constexpr std::string_view kSchemaStays =
    "控制台不能修改数据库结构（建立、删除或修改表、索引、触发器、视图），这样每一份备份都能恢复";
// The lists, the counts and the title search read these as the truth
// about the notices, and readers add the views in memory by the numbers of
// the stores of counts: a row written here by hand would make them false.
constexpr std::string_view kKeptStays =
    "控制台不能写入程序自己维护的表（列表变动记录、标题检索、信息计数、被替换的信息），它们随信息本身改变";
constexpr std::string_view kNoOtherFile = "控制台不能连接或断开其他数据库文件（ATTACH、DETACH），它只改动本站的数据";
constexpr std::string_view kSettingsStay = "控制台不能修改数据库的设置：PRAGMA只能用来查看";
constexpr std::string_view kNoCodeOrFiles = "控制台不能加载扩展，也不能读写文件（load_extension等函数）";
constexpr std::string_view kNoTemp = "控制台不能使用临时数据库（temp），它只属于一个连接";
constexpr std::string_view kEngineTablesStay = "控制台不能写入SQLite自己的表（名字以sqlite_开头的表）";
constexpr std::string_view kNoAnalyze = "控制台不能执行ANALYZE，它写入SQLite自己的统计表";
constexpr std::string_view kNoVacuum =
    "控制台不能执行VACUUM（重写数据库文件或把它写到别的文件）；压缩请用“压缩全站数据”";
constexpr std::string_view kNothingToRun = "没有可以执行的语句";
constexpr std::string_view kOneAtATime = "控制台一次只执行一条语句，输入的内容不止一条";

std::string_view Description(ConsoleRefusal refusal) {
  switch (refusal) {
    case ConsoleRefusal::kSchemaChange:
      return kSchemaStays;
    case ConsoleRefusal::kKeptTableWrite:
      return kKeptStays;
    case ConsoleRefusal::kOtherFile:
      return kNoOtherFile;
    case ConsoleRefusal::kSetting:
      return kSettingsStay;
    case ConsoleRefusal::kCodeOrFile:
      return kNoCodeOrFiles;
    case ConsoleRefusal::kTemp:
      return kNoTemp;
    case ConsoleRefusal::kEngineTable:
      return kEngineTablesStay;
    case ConsoleRefusal::kAnalyze:
      return kNoAnalyze;
    case ConsoleRefusal::kVacuum:
      return kNoVacuum;
    case ConsoleRefusal::kNone:
      break;
  }
  return {};
}

// A statement is asked about in several steps (a CREATE or DROP, and an
// ANALYZE making its table, as a write of the schema table among them);
// the statement's own kind, the schema change and the kept table say most.
int Weight(ConsoleRefusal refusal) {
  switch (refusal) {
    case ConsoleRefusal::kNone:
      return 0;
    case ConsoleRefusal::kAnalyze:
      return 4;
    case ConsoleRefusal::kSchemaChange:
      return 3;
    case ConsoleRefusal::kKeptTableWrite:
      return 2;
    default:
      return 1;
  }
}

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
  const auto refuse = [&](ConsoleRefusal why) {
    if (Weight(why) > Weight(seen.refusal)) seen.refusal = why;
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
      return refuse(ConsoleRefusal::kSchemaChange);
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
      // A CREATE or DROP is first asked as a write of the schema table.
      if (OneOf(first, kSchemaTables)) return refuse(ConsoleRefusal::kSchemaChange);
      break;
    default:
      break;
  }
  // What lives in one handle only would stay with the site's pooled handle.
  if (database != nullptr && EqualsIgnoringCase(database, "temp")) return refuse(ConsoleRefusal::kTemp);
  switch (action) {
    case SQLITE_ATTACH:
    case SQLITE_DETACH:
      return refuse(ConsoleRefusal::kOtherFile);
    case SQLITE_ANALYZE:  // writes sqlite_stat1
      return refuse(ConsoleRefusal::kAnalyze);
    case SQLITE_PRAGMA:
      if (!OneOf(first, kReportsOn) && !(second == nullptr && OneOf(first, kReportsWithoutValue)))
        return refuse(ConsoleRefusal::kSetting);
      return SQLITE_OK;
    case SQLITE_FUNCTION:
      if (OneOf(second, kFileOrCodeFunctions)) return refuse(ConsoleRefusal::kCodeOrFile);
      return SQLITE_OK;
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
      // The schema's own triggers and the program's stores keep these
      // tables; a statement may set them going, never write the tables
      // itself. SQLite's own tables
      // (sqlite_sequence, sqlite_stat1) are the engine's.
      if (trigger == nullptr && OneOf(first, kKeptTables)) return refuse(ConsoleRefusal::kKeptTableWrite);
      if (SqliteOwn(first)) return refuse(ConsoleRefusal::kEngineTable);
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
  // Only blanks and comments: SQLite is given no text at all.
  if (text.empty()) {
    refusal = std::string(kNothingToRun);
    return nullptr;
  }
  const int rc = sqlite3_prepare_v2(db, text.data(), static_cast<int>(text.size()), &stmt, &tail);
  const auto refuse = [&](std::string why) -> sqlite3_stmt* {
    sqlite3_finalize(stmt);
    refusal = std::move(why);
    return nullptr;
  };
  const auto refused = [&] { return std::string(Description(judge.refusal)); };
  if (judge.refusal != ConsoleRefusal::kNone) return refuse(refused());
  if (rc != SQLITE_OK) return refuse(sqlite3_errmsg(db));
  if (stmt == nullptr) return refuse(std::string(kNothingToRun));
  const std::string_view statement(text.data(), tail - text.data());
  const std::string_view rest(tail, text.data() + text.size() - tail);
  if (!SkipEmpty(rest).empty()) return refuse(std::string(kOneAtATime));
  // An EXPLAIN only lists the program; it runs none of it.
  if (sqlite3_stmt_isexplain(stmt) == 0 && Vacuums(db, statement)) return refuse(std::string(kNoVacuum));
  if (judge.refusal != ConsoleRefusal::kNone) return refuse(refused());
  return stmt;
}

}  // namespace tarvenix::maintenance
