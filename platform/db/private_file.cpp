/*
 * Creates a file through one exclusive open, leaving it empty.
 */
#include "platform/db/private_file.h"

#include <fcntl.h>
#include <unistd.h>

namespace tarvenix::db {

bool CreatePrivateFile(const std::filesystem::path& path) {
  // O_EXCL also fails on a symlink, even a dangling one.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

}  // namespace tarvenix::db
