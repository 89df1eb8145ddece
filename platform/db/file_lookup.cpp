/*
 * Resolves a path one component at a time from its root, listing a folder only where the exact
 * spelling is not found in it.
 */
#include "platform/db/file_lookup.h"

#include <string>
#include <system_error>

namespace tarvenix::db {
namespace fs = std::filesystem;
namespace {

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

}  // namespace

fs::path FindIgnoringCase(const fs::path& path) {
  std::error_code ec;
  if (fs::exists(path, ec)) return path;

  fs::path found = path.root_path();
  for (const fs::path& part : path.relative_path()) {
    const fs::path exact = found / part;
    // Directory listings leave out "." and "..", so the search below could never match them.
    if (part == "." || part == ".." || fs::exists(exact, ec)) {
      found = exact;
      continue;
    }
    // A relative path starts with `found` empty, which cannot be listed; `found` itself stays
    // empty, so the result gains no "./" in front.
    const fs::path folder = found.empty() ? fs::path(".") : found;
    bool matched = false;
    // A folder that cannot be read counts as no match; of several matching names the first one
    // listed wins.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      if (SameIgnoringCase(it->path().filename().string(), part.string())) {
        found /= it->path().filename();
        matched = true;
        break;
      }
    }
    if (!matched) return path;
  }
  return found;
}

}  // namespace tarvenix::db
