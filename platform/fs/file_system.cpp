#include "platform/fs/file_system.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <system_error>

#include "platform/fs/fs_errors.h"
#include "platform/fs/unique_fd.h"
#include "platform/text/gbk.h"

namespace tarvenix {
namespace fsys = std::filesystem;

namespace {

constexpr mode_t kFileMode = 0644;
constexpr mode_t kFolderMode = 0755;

bool EndsWithSeparator(const fsys::path& p) {
  const std::string& s = p.native();
  return !s.empty() && (s.back() == '/' || s.back() == '\\');
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Copies the rest of `from` into `to`; false on a read or write failure.
bool CopyContent(int from, int to) {
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(from, buffer, sizeof buffer);
    if (n == 0) return true;
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (!WriteAll(to, std::string_view(buffer, static_cast<std::size_t>(n)))) return false;
  }
}

UniqueFd OpenExisting(const fsys::path& file) {
  UniqueFd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd.valid()) fs_errors::FromErrnoOnFile(errno);
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) fs_errors::FileNotFound();
  return fd;
}

// A file that replaces `target` is written under a hidden name beside it and
// renamed over it at the end, so that no reader (a browser fetching a
// generated script, a page opening the database) sees half a file, and a
// failed write leaves the old file whole.
class ReplacementFile {
 public:
  explicit ReplacementFile(const fsys::path& target) : target_(target) {
    std::random_device random;
    for (int attempt = 0; attempt < 16; ++attempt) {
      temp_ = target.parent_path() / ("." + target.filename().string() + ".tmp" + std::to_string(random()));
      fd_ = UniqueFd(::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kFileMode));
      if (fd_.valid()) return;
      if (errno != EEXIST) fs_errors::FromErrnoOnCreate(errno);
    }
    fs_errors::InputOutput();
  }
  ~ReplacementFile() {
    if (!committed_) {
      fd_.Close();
      ::unlink(temp_.c_str());
    }
  }
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  int fd() const { return fd_.get(); }

  void Commit() {
    if (!fd_.Close()) fs_errors::InputOutput();
    if (::rename(temp_.c_str(), target_.c_str()) != 0) fs_errors::FromErrnoOnCreate(errno);
    committed_ = true;
  }

 private:
  fsys::path target_;
  fsys::path temp_;
  UniqueFd fd_;
  bool committed_ = false;
};

// A target that names a folder cannot be replaced by a file.
void RefuseFolder(const fsys::path& target) {
  std::error_code ec;
  if (fsys::is_directory(fsys::symlink_status(target, ec))) fs_errors::PermissionDenied();
}

void Replace(const fsys::path& target, std::string_view bytes) {
  RefuseFolder(target);
  ReplacementFile file(target);
  if (!WriteAll(file.fd(), bytes)) fs_errors::InputOutput();
  file.Commit();
}

}  // namespace

FileSystem::FileSystem(std::vector<fsys::path> allowed_folders) {
  allowed_.reserve(allowed_folders.size());
  for (const fsys::path& folder : allowed_folders) allowed_.push_back(NormalizeFolder(folder));
}

bool FileSystem::FileExists(const fsys::path& file) const {
  std::error_code ec;
  return fsys::is_regular_file(Confine(file), ec);
}

bool FileSystem::FolderExists(const fsys::path& folder) const {
  std::error_code ec;
  return fsys::is_directory(Confine(folder), ec);
}

void FileSystem::CreateFolder(const fsys::path& folder) const {
  const fsys::path target = Confine(folder);
  if (::mkdir(target.c_str(), kFolderMode) != 0) fs_errors::FromErrnoOnCreate(errno);
}

void FileSystem::CopyFile(const fsys::path& from, const fsys::path& to, bool overwrite) const {
  const fsys::path source = Confine(from);
  fsys::path target = Confine(to);
  if (EndsWithSeparator(to)) target = Confine(target / source.filename());
  const UniqueFd in = OpenExisting(source);
  RefuseFolder(target);
  std::error_code ec;
  if (!overwrite && fsys::exists(fsys::symlink_status(target, ec))) fs_errors::FileExists();

  ReplacementFile out(target);
  if (!CopyContent(in.get(), out.fd())) fs_errors::InputOutput();
  out.Commit();
}

void FileSystem::MoveFile(const fsys::path& from, const fsys::path& to) const {
  const fsys::path source = Confine(from);
  fsys::path target = Confine(to);
  if (EndsWithSeparator(to)) target = Confine(target / source.filename());
  std::error_code ec;
  if (!fsys::is_regular_file(fsys::symlink_status(source, ec))) fs_errors::FileNotFound();

  // As in the host, a move never replaces an existing file; the kernel
  // checks that in the same step as the rename.
  if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return;
  if (errno == EEXIST) fs_errors::FileExists();
  if (errno != EXDEV && errno != EINVAL && errno != ENOSYS) fs_errors::FromErrnoOnCreate(errno);

  // Another file system (or one without the flag): copy under the new name,
  // created exclusively, then remove the old one.
  const UniqueFd in = OpenExisting(source);
  UniqueFd out(::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kFileMode));
  if (!out.valid()) fs_errors::FromErrnoOnCreate(errno);
  if (!CopyContent(in.get(), out.get()) || !out.Close()) {
    ::unlink(target.c_str());
    fs_errors::InputOutput();
  }
  if (::unlink(source.c_str()) != 0) fs_errors::FromErrnoOnFile(errno);
}

void FileSystem::DeleteFile(const fsys::path& file) const {
  const fsys::path target = Confine(file);
  std::error_code ec;
  const fsys::file_status status = fsys::symlink_status(target, ec);
  if (!fsys::is_regular_file(status)) fs_errors::FileNotFound();
  // A plain delete refuses a read-only file, as the pages expect of it: a
  // file nobody may write stays. The kernel would let it go, since an
  // unlink asks only the folder.
  constexpr fsys::perms kAnyWrite = fsys::perms::owner_write | fsys::perms::group_write | fsys::perms::others_write;
  if ((status.permissions() & kAnyWrite) == fsys::perms::none) fs_errors::PermissionDenied();
  if (::unlink(target.c_str()) != 0) fs_errors::FromErrnoOnFile(errno);
}

void FileSystem::WriteTextFile(const fsys::path& file, std::string_view utf8) const {
  Replace(Confine(file), Utf8ToGbkLossy(utf8));
}

bool FileSystem::CreateNewFile(const fsys::path& file, std::string_view bytes) const {
  const fsys::path target = Confine(file);
  UniqueFd fd(::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kFileMode));
  if (!fd.valid()) {
    if (errno == EEXIST) return false;
    fs_errors::FromErrnoOnCreate(errno);
  }
  if (!WriteAll(fd.get(), bytes) || !fd.Close()) {
    // The name was ours alone; a partial file must not stay behind.
    ::unlink(target.c_str());
    fs_errors::InputOutput();
  }
  return true;
}

std::string FileSystem::ReadFile(const fsys::path& file) const {
  const UniqueFd fd = OpenExisting(Confine(file));
  std::string out;
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n == 0) return out;
    if (n < 0) {
      if (errno == EINTR) continue;
      fs_errors::InputOutput();
    }
    out.append(buffer, static_cast<std::size_t>(n));
  }
}

}  // namespace tarvenix
