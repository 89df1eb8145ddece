// Static files under the site root, found without regard to letter case (the
// pages name "css.CSS", "CSS.CSS" and "1.CSS" for one file), and never any of
// the paths the site keeps to itself: the database and its backup folder,
// the compaction work file, the error log, the secrets file, dot files, and
// anything that lies outside the root, by ".." or by a link.
//
// Small files are kept in memory and checked against the disk on every
// request (one stat), so a changed or replaced file is served anew.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tarvenix {

struct StaticFile {
  std::shared_ptr<const std::string> bytes;
  std::string_view content_type;
};

class StaticFiles {
 public:
  // `hidden_files`: files under the root that are never served (the error
  // log and the secrets file when they are configured there).
  StaticFiles(const std::filesystem::path& root, const std::vector<std::filesystem::path>& hidden_files);

  // The file for a decoded site path ("/images/Logo.GIF"), or nothing when
  // no servable file has that path.
  std::optional<StaticFile> Find(std::string_view decoded_path);

  // Whether a decoded site path may be served at all, judged by its spelling.
  static bool IsServablePath(std::string_view decoded_path);

 private:
  struct Stamp {
    unsigned long long inode = 0, size = 0;
    long long mtime_sec = 0, mtime_nsec = 0;
    bool operator==(const Stamp&) const = default;
  };
  struct Entry {
    std::string file;  // canonical path on disk
    Stamp stamp;
    std::shared_ptr<const std::string> bytes;
    std::string_view content_type;
  };
  // Case-insensitive keys, looked up with the request's own spelling.
  struct NoCaseHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const;
  };
  struct NoCaseEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
  };

  std::optional<std::filesystem::path> Resolve(std::string_view decoded_path) const;
  bool IsHidden(const std::filesystem::path& canonical) const;
  void Remember(std::string_view key, Entry entry);

  std::filesystem::path root_;
  std::vector<std::filesystem::path> hidden_;

  std::shared_mutex mutex_;
  std::unordered_map<std::string, Entry, NoCaseHash, NoCaseEqual> cache_;
  std::size_t cached_bytes_ = 0;
};

}  // namespace tarvenix
