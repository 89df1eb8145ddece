// Resolving a page's path inside the allowed folders.
#include <algorithm>
#include <optional>
#include <system_error>

#include "platform/fs/file_system.h"
#include "platform/fs/fs_errors.h"

namespace tarvenix {
namespace fsys = std::filesystem;

namespace {

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    return lower(x) == lower(y);
  });
}

// The pages were written for a file system that ignores letter case: when
// `name` is missing in `folder`, a spelling that differs only in case is the
// file they mean. The first such name in sorted order wins, so the choice
// does not depend on directory order.
std::optional<fsys::path> FindIgnoringCase(const fsys::path& folder, const std::string& name) {
  std::error_code ec;
  std::optional<std::string> best;
  for (fsys::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    if (EqualIgnoringAsciiCase(entry, name) && (!best || entry < *best)) best = entry;
  }
  if (!best) return std::nullopt;
  return folder / *best;
}

bool IsWithin(const fsys::path& path, const fsys::path& folder) {
  auto p = path.begin();
  for (auto f = folder.begin(); f != folder.end(); ++f, ++p) {
    if (p == path.end() || *p != *f) return false;
  }
  return true;
}

}  // namespace

fsys::path FileSystem::NormalizeFolder(const fsys::path& folder) {
  std::error_code ec;
  fsys::path absolute = fsys::absolute(folder, ec);
  if (ec) absolute = folder;
  fsys::path canonical = fsys::weakly_canonical(absolute, ec);
  if (ec) canonical = absolute.lexically_normal();
  if (!canonical.has_filename() && canonical.has_parent_path() && canonical != canonical.root_path())
    canonical = canonical.parent_path();
  return canonical;
}

fsys::path FileSystem::Confine(const fsys::path& path) const {
  std::string text = path.string();
  // A backslash is the separator the pages were written with.
  std::replace(text.begin(), text.end(), '\\', '/');
  if (text.empty() || allowed_.empty()) fs_errors::PathNotFound();
  fsys::path requested(text);
  if (requested.is_relative()) requested = allowed_.front() / requested;

  // Walk the path as the kernel would, but decide on every link before
  // following it: a link is replaced by its full resolution, and one that
  // leads nowhere is refused (creating through it would follow it out).
  fsys::path current = requested.root_path();
  bool beyond_existing = false;
  for (const fsys::path& part : requested.relative_path()) {
    const std::string name = part.string();
    if (name.empty() || name == ".") continue;
    if (name == "..") {
      current = current.parent_path();
      continue;
    }
    fsys::path candidate = current / part;
    if (beyond_existing) {
      current = candidate;
      continue;
    }
    std::error_code ec;
    fsys::file_status status = fsys::symlink_status(candidate, ec);
    if (!fsys::exists(status)) {
      if (auto other = FindIgnoringCase(current, name)) {
        candidate = *other;
        status = fsys::symlink_status(candidate, ec);
      }
    }
    if (fsys::is_symlink(status)) {
      candidate = fsys::canonical(candidate, ec);
      if (ec) fs_errors::PermissionDenied();
    } else if (!fsys::exists(status)) {
      beyond_existing = true;
    }
    current = candidate;
  }

  for (const fsys::path& folder : allowed_)
    if (IsWithin(current, folder)) return current;
  fs_errors::PermissionDenied();
}

}  // namespace tarvenix
