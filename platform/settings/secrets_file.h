// The installation's secrets file: the login-state secret and the first
// administrator's generated password, kept outside the site root with mode
// 0600. Written whole to a new file and renamed into place, so that a
// failure never leaves half a file.
#pragma once

#include <filesystem>
#include <string>

namespace tarvenix {

struct InstallationSecrets {
  std::string login_state_secret;    // hex of 32 random bytes
  std::string first_admin_password;  // only when it was generated
};

// A missing file reads as no secrets; an unreadable one throws.
InstallationSecrets LoadSecrets(const std::filesystem::path& file);
void SaveSecrets(const std::filesystem::path& file, const InstallationSecrets& secrets);

// 32 random bytes from libsodium, as lower-case hex.
std::string GenerateLoginStateSecret();

}  // namespace tarvenix
