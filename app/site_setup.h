// Makes a site root ready to serve: the folders the site writes, the
// database with its start rows when it is missing, and the installation's
// secrets (the login-state secret, and the first administrator's password
// when it was generated), kept outside the root.
#pragma once

#include <filesystem>
#include <ostream>

#include "platform/settings/installation.h"

namespace tarvenix {

// The database file of a site root: data/#data#.asp.
std::filesystem::path SiteDatabaseFile(const std::filesystem::path& site_root);

// Loads or generates the secrets into `settings` (SetSecret), creates what
// is missing, and writes the first administrator's generated password to
// `out`, once, when the database is created. What a restore cut short left
// beside the database is cleared first (db::ClearRestoreLeftovers), with a
// line on `out` naming the files. Throws on failure.
void PrepareSite(InstallationSettings& settings, std::ostream& out);

}  // namespace tarvenix
