#include "schema/site_database.h"

#include <sqlite3.h>

#include <system_error>

#include "platform/db/connection.h"
#include "schema/admin_password.h"
#include "schema/schema_sql.h"

namespace tarvenix {
namespace fs = std::filesystem;
namespace {

void RunScript(Connection& conn, const char* script) {
  char* message = nullptr;
  if (sqlite3_exec(conn.Handle(), script, nullptr, nullptr, &message) != SQLITE_OK) {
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

void RemoveDatabaseFiles(const fs::path& file) {
  std::error_code ignored;
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(WithSuffix(file, suffix), ignored);
}

}  // namespace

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
    {
      Connection conn = OpenForSetup(building.string());
      Connection::Transaction transaction(conn);
      RunScript(conn, schema::kCreateTables);
      RunScript(conn, schema::kStartRows);
      conn.Execute(schema::kInsertFirstAdmin, {hash});
      conn.Execute("PRAGMA user_version = " + std::to_string(kSiteSchemaVersion));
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

}  // namespace tarvenix
