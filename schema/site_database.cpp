#include "schema/site_database.h"

#include <sqlite3.h>

#include <system_error>

#include "platform/db/connection.h"
#include "platform/db/private_file.h"
#include "schema/admin_password.h"
#include "schema/schema_sql.h"

namespace tarvenix {
namespace fs = std::filesystem;
namespace {

void RunScript(sqlite3* db, const char* script) {
  char* message = nullptr;
  if (sqlite3_exec(db, script, nullptr, nullptr, &message) != SQLITE_OK) {
    const std::string text = message ? message : "the schema script failed";
    sqlite3_free(message);
    throw DatabaseError(text);
  }
}

fs::path WithSuffix(const fs::path& file, const char* suffix) {
  fs::path p = file;
  p += suffix;
  return p;
}

void RunScript(Connection& conn, const char* script) { RunScript(conn.Handle(), script); }

// What the database keeps beside the tables of version 1; the counting
// triggers name the table of replaced rows, so all three come together.
void CreateKeptObjects(sqlite3* db) {
  RunScript(db, schema::kCreateNoticeCounts);
  RunScript(db, schema::kCreateTypeCounts);
  RunScript(db, schema::kCreateTitleGrams);
  RunScript(db, schema::kCreateGramCounts);
  RunScript(db, schema::kCreateReplacedNotices);
}

// The indexes and marks later versions added, on a file that has the tables and
// kept objects of version 5; a fresh file takes the same steps as an old one.
void ChangeIndexesSince5(sqlite3* db, int found) {
  if (found < 6) RunScript(db, schema::kWidenListIndexes);
  if (found < 7) RunScript(db, schema::kCoverRegionCounts);
  if (found < 8) RunScript(db, schema::kCreateListChanges);
  if (found < 9) RunScript(db, schema::kCoverListRows);
  if (found < 10) RunScript(db, schema::kCreateListMoves);
  if (found < 11) RunScript(db, schema::kCreateCountStores);
}

// The title index and its counts for the notices present; made before the
// triggers that count the index's rows, which would count them one by one.
void MakeTitleIndex(Connection& conn) {
  RunScript(conn, schema::kCreateTitleGrams);
  RunScript(conn, schema::kFillTitleGrams);
  RunScript(conn, schema::kCreateGramCounts);
  RunScript(conn, schema::kFillGramCounts);
}

void SetVersion(Connection& conn, int version) { conn.Execute("PRAGMA user_version = " + std::to_string(version)); }

int Version(Connection& conn) { return static_cast<int>(conn.Scalar("PRAGMA user_version").Integer()); }

}  // namespace

void CreateSiteSchema(sqlite3* db) {
  RunScript(db, schema::kCreateTables);
  CreateKeptObjects(db);
  ChangeIndexesSince5(db, 5);
}

void RemoveDatabaseFiles(const fs::path& file) {
  std::error_code ignored;
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(WithSuffix(file, suffix), ignored);
}

std::string CreateSiteDatabase(const fs::path& file, std::string first_admin_password) {
  if (fs::exists(file)) throw DatabaseError("the database file exists already: " + file.string());
  std::string password = first_admin_password.empty() ? schema::RandomAdminPassword() : std::move(first_admin_password);
  const std::string hash = schema::HashAdminPassword(password);

  // Built beside the target and linked into place when complete, so a
  // failure or a crash never leaves a half-made file that a later start
  // would take for the site's database.
  const fs::path building = WithSuffix(file, ".creating");
  RemoveDatabaseFiles(building);
  try {
    if (!db::CreatePrivateFile(building))
      throw DatabaseError("the database file could not be created: " + building.string());
    {
      Connection conn = OpenForSetup(building.string());
      Connection::Transaction transaction(conn);
      CreateSiteSchema(conn.Handle());
      RunScript(conn, schema::kStartRows);
      conn.Execute(schema::kInsertFirstAdmin, {hash});
      SetVersion(conn, kSiteSchemaVersion);
      transaction.Commit();
    }  // the last connection's close moves the write-ahead log into the file
    if (fs::exists(WithSuffix(building, "-wal"))) throw DatabaseError("the new database was not checkpointed");
    fs::create_hard_link(building, file);  // fails, rather than replaces, when the file appeared meanwhile
    RemoveDatabaseFiles(building);
  } catch (...) {
    RemoveDatabaseFiles(building);
    throw;
  }
  return password;
}

int UpgradeSiteDatabase(const fs::path& file) {
  if (!fs::exists(file)) throw DatabaseError("no database file to upgrade: " + file.string());
  Connection conn = OpenForSetup(file.string());
  const auto upgradable = [](int version) { return version >= 1 && version < kSiteSchemaVersion; };
  if (!upgradable(Version(conn))) return Version(conn);
  Connection::Transaction transaction(conn);
  // Read again under the write lock: another process may have upgraded it.
  const int found = Version(conn);
  if (!upgradable(found)) return found;
  // Each step brings what a version added, for a file from before it.
  if (found < 2) {
    RunScript(conn, schema::kCreateNoticeCounts);
    RunScript(conn, schema::kFillNoticeCounts);
    RunScript(conn, schema::kCreateReplacedNotices);
  }
  if (found < 4) {
    if (found >= 2) {
      RunScript(conn, schema::kDropTitleGrams);
      RunScript(conn, schema::kDropReplacedNoticeTriggers);
      RunScript(conn, schema::kCreateReplacedNoticeTriggers);
    }
    MakeTitleIndex(conn);
  }
  if (found < 5) {
    RunScript(conn, schema::kCreateTypeCounts);
    RunScript(conn, schema::kFillTypeCounts);
  }
  ChangeIndexesSince5(conn.Handle(), found);
  SetVersion(conn, kSiteSchemaVersion);
  transaction.Commit();
  return found;
}

}  // namespace tarvenix
