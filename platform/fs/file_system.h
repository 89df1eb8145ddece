// The file-system object the pages use. Every path must lie within one of
// the allowed folders (the site root and the configured folders); a path
// that leads out of them, by ".." or by a link, throws ScriptError.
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
  void CreateFolder(const std::filesystem::path& folder) const;
  void CopyFile(const std::filesystem::path& from, const std::filesystem::path& to,
                bool overwrite = true) const;
  void MoveFile(const std::filesystem::path& from, const std::filesystem::path& to) const;
  void DeleteFile(const std::filesystem::path& file) const;
  // Writes (replacing) a text file; UTF-8 in, GBK on disk.
  void WriteTextFile(const std::filesystem::path& file, std::string_view utf8) const;
  // Creates a new file with these bytes; fails when the name is taken.
  // Returns false (and writes nothing) when the file already exists.
  bool CreateNewFile(const std::filesystem::path& file, std::string_view bytes) const;
  std::string ReadFile(const std::filesystem::path& file) const;

  // The path made absolute and checked against the allowed folders.
  std::filesystem::path Confine(const std::filesystem::path& path) const;

 private:
  std::vector<std::filesystem::path> allowed_;
};

}  // namespace tarvenix
