/*
 * Turns site paths into file paths and compares them by the place they lead to; NamesSamePlace
 * resolves both of its paths through ResolveInSite.
 */
#include "admin/maintenance/site_paths.h"

#include <string>

#include "admin/admin_fragments.h"
#include "admin/maintenance/database_files.h"
#include "platform/db/file_lookup.h"
#include "platform/fs/file_system.h"
#include "runtime/page.h"

namespace tarvenix::maintenance {
namespace fsys = std::filesystem;

std::optional<fsys::path> ResolveInSite(const Page& page, std::string_view site_path) {
  try {
    const std::string mapped = page.Server.MapPath(site_path);
    return FileSystem({page.Server.SiteRoot()}).Confine(mapped);
  } catch (...) {
    return std::nullopt;
  }
}

fsys::path LiveDatabase(const Page& page) {
  return db::FindIgnoringCase(page.Server.MapPath(fragment::admin::kAdminDatabasePath));
}

bool NamesSamePlace(const Page& page, std::string_view posted, std::string_view shown) {
  const std::optional<fsys::path> a = ResolveInSite(page, posted);
  const std::optional<fsys::path> b = ResolveInSite(page, shown);
  // A path that did not resolve matches nothing, not even another such path.
  if (!a || !b) return false;
  // Comparing the normalized text also matches a file that does not exist yet; SameFile needs an
  // existing one.
  return a->lexically_normal() == b->lexically_normal() || SameFile(*a, *b);
}

}  // namespace tarvenix::maintenance
