#include "upload/site_files.h"

#include <cstdio>
#include <random>
#include <string>

#include "platform/fs/fs_errors.h"
#include "runtime/page.h"

namespace tarvenix {
namespace {

std::string RandomHex() {
  std::random_device random;
  char text[17];
  std::snprintf(text, sizeof text, "%08x%08x", random(), random());
  return text;
}

bool EndsWithSeparator(const std::filesystem::path& file) {
  const std::string& s = file.native();
  return !s.empty() && (s.back() == '/' || s.back() == '\\');
}

}  // namespace

FileSystem SiteFileSystem(const Page& page) { return FileSystem({page.Server.SiteRoot()}); }

void ReplaceFile(const FileSystem& files, const std::filesystem::path& file, std::string_view bytes) {
  // A name ending in a separator names a folder, which no file replaces.
  if (EndsWithSeparator(file) || files.FolderExists(file)) fs_errors::PermissionDenied();
  const std::filesystem::path target = files.Confine(file);
  std::filesystem::path staged;
  do {
    staged = target.parent_path() / ("." + target.filename().string() + "." + RandomHex() + ".part");
  } while (!files.CreateNewFile(staged, bytes));
  try {
    files.CopyFile(staged, target, true);
  } catch (...) {
    files.DeleteFile(staged);
    throw;
  }
  files.DeleteFile(staged);
}

}  // namespace tarvenix
