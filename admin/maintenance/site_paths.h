// Where the maintenance pages find the database and its backup, and how
// they compare a posted path with the one they showed: both mapped from the
// administration folder and resolved, so another spelling of the same file
// passes and nothing else does.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace tarvenix {

class Page;

namespace maintenance {

inline constexpr std::string_view kBackupFolder = "../DataBackup";
inline constexpr std::string_view kBackupName = "#databack#.asp";
inline constexpr std::string_view kBackupPath = "../DataBackup/#databack#.asp";

// `site_path` mapped from the administration folder and resolved inside the
// site root (links followed); none when it leaves the root or cannot be
// mapped.
std::optional<std::filesystem::path> ResolveInSite(const Page& page, std::string_view site_path);

// The live database file (its existing spelling when it differs in case).
std::filesystem::path LiveDatabase(const Page& page);

// Whether `posted` resolves to the same place as `shown`.
bool NamesSamePlace(const Page& page, std::string_view posted, std::string_view shown);

}  // namespace maintenance
}  // namespace tarvenix
