/*
 * Keeps the login-state secret and the first administrator's password across runs in a small file
 * of key and value lines. LoadSecrets leaves a field empty when the file or its key is absent.
 * SaveSecrets rewrites the whole file, so it must be given both values, not just a changed one; it
 * fills a temporary file beside the target and renames it into place, so a failed write leaves the
 * old secrets standing.
 */
#include "platform/settings/secrets_file.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <boost/program_options.hpp>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace tarvenix {

namespace fs = std::filesystem;
namespace po = boost::program_options;

namespace {

constexpr const char* kLoginStateSecret = "LoginStateSecret";
constexpr const char* kFirstAdminPassword = "FirstAdminPassword";

// Reads errno, so it must be called before anything else can change it.
[[noreturn]] void Fail(const std::string& what, const fs::path& file) {
  throw std::runtime_error(what + " " + file.string() + ": " + std::strerror(errno));
}

}  // namespace

InstallationSecrets LoadSecrets(const fs::path& file) {
  InstallationSecrets secrets;
  std::error_code ec;
  if (!fs::exists(file, ec)) return secrets;
  std::ifstream in(file);
  if (!in) Fail("cannot read the secrets file", file);
  po::options_description keys;
  keys.add_options()(kLoginStateSecret, po::value<std::string>())(kFirstAdminPassword, po::value<std::string>());
  po::variables_map read;
  // Here true lets unknown keys pass, unlike the settings file; the next save drops them.
  po::store(po::parse_config_file(in, keys, true), read);
  if (read.count(kLoginStateSecret)) secrets.login_state_secret = read[kLoginStateSecret].as<std::string>();
  if (read.count(kFirstAdminPassword)) secrets.first_admin_password = read[kFirstAdminPassword].as<std::string>();
  return secrets;
}

void SaveSecrets(const fs::path& file, const InstallationSecrets& secrets) {
  std::string text =
      "# Secrets of this tarvenix installation, generated at first start. Keep this file private.\n";
  text += std::string(kLoginStateSecret) + " = " + secrets.login_state_secret + "\n";
  if (!secrets.first_admin_password.empty())
    text += std::string(kFirstAdminPassword) + " = " + secrets.first_admin_password + "\n";

  fs::path temporary = file;
  temporary += ".new";
  // Created 0600 from the start: the secret never sits in a readable file.
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) Fail("cannot write the secrets file", temporary);
  // The mode given to open applies only to a newly created file; a leftover temporary file would
  // keep its old one.
  bool ok = ::fchmod(fd, 0600) == 0;
  for (std::size_t written = 0; ok && written < text.size();) {
    ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) written += static_cast<std::size_t>(n);
  }
  // Flushed before the rename, so that after a power cut the final name does not stand for
  // unwritten data.
  ok = ok && ::fsync(fd) == 0;
  // close and unlink may overwrite errno, which Fail reports.
  int saved_errno = errno;
  ::close(fd);
  if (!ok || ::rename(temporary.c_str(), file.c_str()) != 0) {
    if (ok) saved_errno = errno;
    ::unlink(temporary.c_str());
    errno = saved_errno;
    Fail("cannot write the secrets file", file);
  }
}

std::string GenerateLoginStateSecret() {
  if (sodium_init() < 0) throw std::runtime_error("libsodium could not be initialised");
  unsigned char bytes[32];
  randombytes_buf(bytes, sizeof bytes);
  // 32 bytes give 64 hex digits plus the closing null; hex text also passes through the file's
  // parser unchanged.
  char hex[sizeof bytes * 2 + 1];
  sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
  return hex;
}

}  // namespace tarvenix
