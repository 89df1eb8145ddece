// A fresh folder for one test's database files, removed afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace tarvenix::testing {

class ScratchFolder {
 public:
  ScratchFolder() {
    // mkdtemp replaces the X's in place, so the pattern must be a writable string, and `path_` is
    // taken from it after the call.
    std::string pattern = (std::filesystem::temp_directory_path() / "tarvenix-db-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~ScratchFolder() {
    // Takes the error instead of letting remove_all throw, which in a destructor would end the
    // test program.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  // A copy would remove the same folder again.
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

}  // namespace tarvenix::testing
