#include "app/site_setup.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/database_copy.h"
#include "platform/settings/secrets_file.h"
#include "schema/admin_password.h"
#include "schema/site_database.h"

namespace tarvenix {

namespace fs = std::filesystem;

namespace {

bool IsInside(const fs::path& path, const fs::path& folder) {
  auto [folder_end, path_end] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
  return folder_end == folder.end() && path_end != path.end();
}

fs::path Resolved(const fs::path& path) {
  std::error_code ec;
  fs::path resolved = fs::weakly_canonical(path, ec);
  return ec ? path : resolved;
}

// A database without a single table holds no site: an empty file made by
// hand, or what a start left that failed before the schema. It is made as
// on a first start; nothing in it can be lost.
bool HoldsNoTables(const fs::path& database) {
  Connection conn = OpenForSetup(database.string());
  const bool none = conn.Scalar("SELECT count(*) FROM sqlite_master").Integer() == 0;
  conn.Close();
  return none;
}

std::string Listed(const std::vector<std::string>& files) {
  std::string list;
  for (const std::string& file : files) list += (list.empty() ? "" : ", ") + file;
  return list;
}

// A restore cut short by the program's end leaves its copy beside the live
// file, as big as the database, for good: the restore that runs next would
// clear it, but none may come. Done before anything opens the live file,
// whose log the swap may have put aside.
void ClearWhatARestoreLeft(const fs::path& database, std::ostream& out) {
  const db::RestoreLeftovers left = db::ClearRestoreLeftovers(database.string());
  if (!left.put_back.empty())
    out << "tarvenix: put back the database's log that a restore cut short had put aside: " << Listed(left.put_back)
        << std::endl;
  if (!left.removed.empty())
    out << "tarvenix: removed what a restore cut short left beside the database: " << Listed(left.removed)
        << std::endl;
}

}  // namespace

fs::path SiteDatabaseFile(const fs::path& site_root) { return site_root / "data" / "#data#.asp"; }

void PrepareSite(InstallationSettings& settings, std::ostream& out) {
  const fs::path root = settings.SiteRoot();
  const fs::path secrets_file = settings.SecretFile();
  fs::create_directories(root);
  if (IsInside(Resolved(secrets_file), Resolved(root)))
    throw std::runtime_error("the secrets file " + secrets_file.string() + " must lie outside the site root");

  // The folders the pages write into.
  for (const char* folder : {"data", "uptupian", "DataBackup", "ads/JS"}) fs::create_directories(root / folder);
  fs::create_directories(settings.LogFolder());

  InstallationSecrets secrets = LoadSecrets(secrets_file);
  bool changed = false;
  if (secrets.login_state_secret.empty()) {
    secrets.login_state_secret = GenerateLoginStateSecret();
    changed = true;
  }

  const fs::path database = SiteDatabaseFile(root);
  ClearWhatARestoreLeft(database, out);
  std::error_code ec;
  bool create_database = !fs::exists(database, ec);
  if (!create_database && HoldsNoTables(database)) {
    RemoveDatabaseFiles(database);
    create_database = true;
  }
  std::string password = settings.Get("FirstAdminPassword");
  bool generated = false;
  if (create_database && password.empty()) {
    // Kept before the database exists, so that a start that fails halfway
    // leaves the password with the secrets and the next start reuses it.
    if (secrets.first_admin_password.empty()) {
      secrets.first_admin_password = schema::RandomAdminPassword();
      changed = true;
    }
    password = secrets.first_admin_password;
    generated = true;
  }
  if (changed) SaveSecrets(secrets_file, secrets);

  if (create_database) {
    CreateSiteDatabase(database, password);
    if (generated)
      out << "tarvenix: first administrator \"admin\", password " << password << " (kept in "
          << secrets_file.string() << ")" << std::endl;
  } else {
    UpgradeSiteDatabase(database);  // a database of an earlier schema
  }
  settings.SetSecret(secrets.login_state_secret);
}

}  // namespace tarvenix
