// Settings of the installation: where the site lives, how it listens, its
// secrets and the outside addresses the pages link to. One INI file read
// with Boost.Program_options; every setting has a default; the command line
// wins over the file.
//
// Every setting the program knows is listed, with its default and a line of
// help, in installation.cpp (kSettings). Pages read them by name.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tarvenix {

struct SettingDefinition {
  const char* name;
  const char* default_value;
  const char* help;
};

// Every known setting.
const std::vector<SettingDefinition>& KnownSettings();

class InstallationSettings {
 public:
  InstallationSettings();  // every setting at its default
  InstallationSettings(const InstallationSettings& other);
  InstallationSettings& operator=(const InstallationSettings& other);

  // Raised by every change of any settings object: what was made from the
  // settings is made again once this moves.
  static uint64_t Generation();

  // Loads the INI file (unknown keys are an error). Keys are the names of
  // KnownSettings().
  void LoadFile(const std::filesystem::path& file);
  void Set(std::string_view name, std::string value);  // unknown name throws

  const std::string& Get(std::string_view name) const;  // unknown name throws
  int GetInt(std::string_view name) const;
  std::vector<std::string> GetList(std::string_view name) const;  // comma-separated

  // Frequently used, derived from the values above.
  std::filesystem::path SiteRoot() const;
  std::filesystem::path LogFolder() const;   // default: the folder holding the root
  std::filesystem::path SecretFile() const;  // default: beside the root, outside it
  // The login-state secret (loaded or generated at start; never logged).
  const std::string& Secret() const { return secret_; }
  void SetSecret(std::string secret) {
    secret_ = std::move(secret);
    Changed();
  }

 private:
  static void Changed();

  std::map<std::string, std::string, std::less<>> values_;
  std::string secret_;
};

// The settings of this process: set once at start (tests set their own).
const InstallationSettings& Installation();
InstallationSettings& MutableInstallation();

}  // namespace tarvenix
