// What the SQL console lets an administrator run: one statement, which may
// read, change and add rows, but not change the schema (create, drop or
// alter a table, index, trigger or view: a restore takes only a backup of
// the program's own schema), attach files, load code, change settings of
// the file, vacuum (into the file or another), nor write SQLite's own
// tables or the tables the database keeps from the notices by its
// triggers (the log of list moves and the lists' mark, the title grams,
// the kept counts, the replaced notices); the triggers a statement sets
// going still write them.
//
// The judgement is made on the statement SQLite prepared, not on its text:
// blanks, comments, empty statements and the case of its words change
// nothing. The handle it runs on is fenced as well (no attached files, no
// extensions), so a statement the judgement missed still cannot reach
// another file.
#pragma once

#include <sqlite3.h>

#include <string>
#include <string_view>

namespace tarvenix::maintenance {

// The Jet form "DELETE * FROM t" (which the console offers) as SQLite
// reads it, "DELETE FROM t"; any other text unchanged.
std::string FromJetDelete(std::string_view sql);

// What the console's authorizer saw while statements were prepared on one
// handle. Lives as long as the handle: SQLite prepares a statement again
// after a change of the schema, and asks again.
enum class ConsoleRefusal {
  kNone,
  kSchemaChange,    // a CREATE, DROP or ALTER
  kKeptTableWrite,  // a write of a table the triggers keep
  kOtherFile,       // ATTACH or DETACH
  kSetting,         // a pragma that sets
  kCodeOrFile,      // a function that loads code or reaches files
  kTemp,            // the handle's own temporary database
  kEngineTable,     // a write of SQLite's own tables
  kAnalyze,
  kVacuum,
};

struct ConsoleJudge {
  ConsoleRefusal refusal = ConsoleRefusal::kNone;  // the most telling one seen
};

// Fences `db`, a handle of the console's own: no file can be attached (nor
// made by VACUUM, which attaches its target), no extension loaded, no raw
// page or schema write made, and every statement prepared on it is judged
// into `judge`.
void FenceConsoleHandle(sqlite3* db, ConsoleJudge& judge);

// The one statement of `sql`, prepared on a fenced handle; null, with
// `refusal` saying why in the console's own words (SQLite's description
// when it does not even prepare), when it may not run.
sqlite3_stmt* PrepareConsoleStatement(sqlite3* db, ConsoleJudge& judge, const std::string& sql, std::string& refusal);

}  // namespace tarvenix::maintenance
