// The file-system object the pages use. Every path must lie within one of
// the allowed folders (the site root and the configured folders); a path
// that leads out of them, by ".." or by a link, throws ScriptError.
//
// As on the host the pages were written for, "\" separates folders like "/",
// and a name that is missing in its exact spelling matches one that differs
// only in the case of A-Z. A relative path is taken from the first allowed
// folder (the site root). Failures throw ScriptError with the host's own
// descriptions ("文件未找到", "文件已存在", "路径未找到", "没有权限",
// "设备 I/O 错误"), which name no path.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tarvenix {

class FileSystem {
 public:
  explicit FileSystem(std::vector<std::filesystem::path> allowed_folders);

  bool FileExists(const std::filesystem::path& file) const;
  bool FolderExists(const std::filesystem::path& folder) const;
  // One folder; its parent must exist, and an existing name fails.
  void CreateFolder(const std::filesystem::path& folder) const;
  // A `to` ending in a separator names the folder to copy into. The copy
  // replaces the target in one step: readers see the old or the new file.
  void CopyFile(const std::filesystem::path& from, const std::filesystem::path& to,
                bool overwrite = true) const;
  // Never replaces an existing file.
  void MoveFile(const std::filesystem::path& from, const std::filesystem::path& to) const;
  // A missing file (or a folder) fails; so does a read-only one (no write
  // permission for anyone), which stays.
  void DeleteFile(const std::filesystem::path& file) const;
  // Writes (replacing, in one step) a text file; UTF-8 in, GBK on disk, a
  // character GBK cannot hold written as "?".
  void WriteTextFile(const std::filesystem::path& file, std::string_view utf8) const;
  // Creates a new file with these bytes; fails when the name is taken.
  // Returns false (and writes nothing) when the file already exists.
  bool CreateNewFile(const std::filesystem::path& file, std::string_view bytes) const;
  // The file's bytes as they are on disk.
  std::string ReadFile(const std::filesystem::path& file) const;

  // The path made absolute and checked against the allowed folders.
  std::filesystem::path Confine(const std::filesystem::path& path) const;

 private:
  static std::filesystem::path NormalizeFolder(const std::filesystem::path& folder);

  std::vector<std::filesystem::path> allowed_;
};

}  // namespace tarvenix
