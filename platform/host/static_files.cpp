/*
 * Turns a decoded request path into file bytes, from a memory cache when possible and from disk
 * otherwise. Find first compares the cached entry's stamp with a fresh stat; on a miss or a
 * changed stamp it resolves the path segment by segment, reads the file and hands it to Remember.
 * The path is judged by its spelling before the disk is touched and again after links are
 * resolved. The mutex guards the cache and its byte total, while the root and the hidden list stay
 * as the constructor set them.
 */
#include "platform/host/static_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <mutex>

#include "platform/host/ascii.h"
#include "platform/host/content_type.h"

namespace tarvenix {

namespace fs = std::filesystem;
using host_detail::AsciiLower;
using host_detail::EqualsNoCase;

namespace {

constexpr std::size_t kLargestCachedFile = 1024 * 1024;
constexpr std::size_t kCacheBytes = 64 * 1024 * 1024;
constexpr std::size_t kCacheEntries = 4096;

// Empty segments are skipped, so "/a//b/" calls f with "a" and "b".
template <class F>
void ForEachSegment(std::string_view path, F&& f) {
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view segment = path.substr(0, slash);
    if (!segment.empty()) f(segment);
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
}

// The one entry of `folder` whose name matches `name` ignoring letter case;
// of several, the first in byte order, so that the choice never changes
// from one request to the next.
std::optional<fs::path> FindIgnoringCase(const fs::path& folder, std::string_view name) {
  std::error_code ec;
  fs::path exact = folder / fs::path(std::string(name));
  // An exact spelling wins without reading the folder. A dangling link counts as present here, and
  // fs::canonical refuses it later.
  if (fs::symlink_status(exact, ec).type() != fs::file_type::not_found && !ec) return exact;

  std::optional<std::string> best;
  // Opening the folder overwrites the error the failed lookup may have left in ec. A folder that
  // cannot be opened yields no candidates.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string candidate = it->path().filename().string();
    if (EqualsNoCase(candidate, name) && (!best || candidate < *best)) best = std::move(candidate);
  }
  if (!best) return std::nullopt;
  return folder / *best;
}

// Compares whole path components, so "/srv/site2/a" is not within "/srv/site"; the root itself
// does not count either.
bool IsWithin(const fs::path& path, const fs::path& root) {
  auto [root_end, path_end] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
  return root_end == root.end() && path_end != path.end();
}

}  // namespace

std::size_t StaticFiles::NoCaseHash::operator()(std::string_view s) const {
  std::size_t hash = 14695981039346656037ull;  // FNV-1a over the lower-cased bytes
  for (char c : s) {
    // Lower-casing keeps the hash in step with NoCaseEqual: keys that compare equal must hash
    // alike.
    hash ^= static_cast<unsigned char>(AsciiLower(c));
    hash *= 1099511628211ull;
  }
  return hash;
}

bool StaticFiles::NoCaseEqual::operator()(std::string_view a, std::string_view b) const {
  return EqualsNoCase(a, b);
}

StaticFiles::StaticFiles(const fs::path& root, const std::vector<fs::path>& hidden_files) {
  std::error_code ec;
  // weakly_canonical also takes a path whose tail does not exist yet. Root and hidden files need
  // the same link-free form that Resolve compares them with.
  root_ = fs::weakly_canonical(fs::absolute(root), ec);
  if (ec) root_ = fs::absolute(root).lexically_normal();
  for (const fs::path& file : hidden_files) {
    fs::path canonical = fs::weakly_canonical(fs::absolute(file), ec);
    hidden_.push_back(ec ? fs::absolute(file).lexically_normal() : canonical);
  }
}

bool StaticFiles::IsServablePath(std::string_view decoded_path) {
  bool servable = true;
  bool first = true;
  std::string_view last;
  ForEachSegment(decoded_path, [&](std::string_view segment) {
    // The leading dot covers ".", ".." and dot files in one test.
    if (segment.front() == '.' || segment.find('\\') != std::string_view::npos ||
        segment.find('\0') != std::string_view::npos)
      servable = false;
    // Only the first segment counts here: "/Data/x" is refused, "/images/data/x" is not.
    if (first && (EqualsNoCase(segment, "data") || EqualsNoCase(segment, "DataBackup"))) servable = false;
    if (EqualsNoCase(segment, "temp.mdb") || EqualsNoCase(segment, "AspToDllLog.Log")) servable = false;
    first = false;
    last = segment;
  });
  // A path without segments, such as "/", names no file.
  return servable && !last.empty();
}

bool StaticFiles::IsHidden(const fs::path& canonical) const {
  return std::find(hidden_.begin(), hidden_.end(), canonical) != hidden_.end();
}

std::optional<fs::path> StaticFiles::Resolve(std::string_view decoded_path) const {
  if (!IsServablePath(decoded_path)) return std::nullopt;
  fs::path current = root_;
  bool found = true;
  ForEachSegment(decoded_path, [&](std::string_view segment) {
    // The walk cannot be stopped from here, so later segments do nothing once one is missing.
    if (!found) return;
    auto next = FindIgnoringCase(current, segment);
    if (next)
      current = std::move(*next);
    else
      found = false;
  });
  if (!found) return std::nullopt;

  // Links are followed, and the place they lead to is judged again: it must
  // lie under the root and be servable by its own spelling too.
  std::error_code ec;
  fs::path canonical = fs::canonical(current, ec);
  if (ec || !IsWithin(canonical, root_) || IsHidden(canonical)) return std::nullopt;
  if (!IsServablePath("/" + canonical.lexically_relative(root_).generic_string())) return std::nullopt;
  if (!fs::is_regular_file(canonical, ec)) return std::nullopt;
  return canonical;
}

void StaticFiles::Remember(std::string_view key, Entry entry) {
  if (entry.bytes->size() > kLargestCachedFile) return;
  std::unique_lock lock(mutex_);
  // emplace would keep an existing entry, so a stale one is removed first and its bytes leave the
  // total.
  auto it = cache_.find(key);
  if (it != cache_.end()) {
    cached_bytes_ -= it->second.bytes->size();
    cache_.erase(it);
  }
  // A full cache starts again rather than tracking use: the site's own files
  // are few, and whatever is requested again is back after one read.
  if (cache_.size() >= kCacheEntries || cached_bytes_ + entry.bytes->size() > kCacheBytes) {
    cache_.clear();
    cached_bytes_ = 0;
  }
  // Counted before the move below empties entry.bytes.
  cached_bytes_ += entry.bytes->size();
  cache_.emplace(std::string(key), std::move(entry));
}

std::optional<StaticFile> StaticFiles::Find(std::string_view decoded_path) {
  {
    // Requests share this lock while they check the disk. The shared_ptr they return keeps the
    // bytes alive even if the cache is cleared afterwards.
    std::shared_lock lock(mutex_);
    auto it = cache_.find(decoded_path);
    if (it != cache_.end()) {
      struct stat st {};
      if (::stat(it->second.file.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        Stamp stamp{static_cast<unsigned long long>(st.st_ino), static_cast<unsigned long long>(st.st_size),
                    static_cast<long long>(st.st_mtim.tv_sec), static_cast<long long>(st.st_mtim.tv_nsec)};
        if (stamp == it->second.stamp) return StaticFile{it->second.bytes, it->second.content_type};
      }
    }
  }

  auto file = Resolve(decoded_path);
  if (!file) return std::nullopt;

  int fd = ::open(file->c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  // fstat describes the very file that was opened, even if the path is replaced meanwhile.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  auto bytes = std::make_shared<std::string>();
  bytes->resize(static_cast<std::size_t>(st.st_size));
  std::size_t have = 0;
  while (have < bytes->size()) {
    ssize_t got = ::read(fd, bytes->data() + have, bytes->size() - have);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    have += static_cast<std::size_t>(got);
  }
  ::close(fd);
  bytes->resize(have);

  Entry entry;
  entry.file = file->string();
  // These values were taken before the read, so a write during the read can show as a different
  // stamp on the next request.
  entry.stamp = Stamp{static_cast<unsigned long long>(st.st_ino), static_cast<unsigned long long>(st.st_size),
                      static_cast<long long>(st.st_mtim.tv_sec), static_cast<long long>(st.st_mtim.tv_nsec)};
  // By the name asked for, as the page that links it names it.
  entry.content_type = ContentTypeForFile(decoded_path);
  entry.bytes = bytes;
  StaticFile result{bytes, entry.content_type};
  // A read that ended short is not remembered: with 600 of 1000 bytes read, the next request goes
  // to the disk again.
  if (have == static_cast<std::size_t>(st.st_size)) Remember(decoded_path, std::move(entry));
  return result;
}

}  // namespace tarvenix
