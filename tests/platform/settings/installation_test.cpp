/*
 * Checks how an installation's named settings get their values: defaults first, then whatever a
 * file or a call to Set puts over them. Values are kept as text, so a bad number is noticed when
 * it is read, not when it is set. Names must match a known setting exactly, upper and lower case
 * included, and an unknown one is an error everywhere. The log folder and the secret file derive
 * from the site root unless they are set.
 */
#include "platform/settings/installation.h"

#include <gtest/gtest.h>

#include <fstream>

#include "../host/host_test_support.h"

namespace tarvenix {
namespace {

namespace fs = std::filesystem;
using testing_host::TempFolder;

TEST(InstallationSettings, EveryKnownSettingStartsAtItsDefault) {
  InstallationSettings settings;
  for (const SettingDefinition& setting : KnownSettings()) {
    EXPECT_EQ(settings.Get(setting.name), setting.default_value) << setting.name;
    EXPECT_NE(std::string(setting.help), "") << setting.name;
  }
  struct Case {
    const char* name;
    const char* value;
  } cases[] = {
      {"root", "./site"},   {"listen", "127.0.0.1:8080"},  {"threads", "0"},         {"LogFolder", ""},
      {"SecretFile", ""},   {"BodyLimit", "8388608"},      {"SessionMinutes", "20"}, {"TrustedProxies", ""},
      {"GuardContactQQ", ""}, {"FirstAdminPassword", ""},
  };
  // The loop above compares the table with itself; this one pins the values, so a changed default
  // shows.
  for (const Case& c : cases) EXPECT_EQ(settings.Get(c.name), c.value) << c.name;
}

TEST(InstallationSettings, FileOverridesDefaultsAndRefusesUnknownKeys) {
  TempFolder folder;
  fs::path file = folder.Write("tarvenix.ini",
                               "# installation\n"
                               "listen = 0.0.0.0:80\n"
                               "GuardContactQQ = 12345\n"
                               "TrustedProxies = 10.0.0.1, 10.0.0.2 ,,\n");
  InstallationSettings settings;
  settings.LoadFile(file);
  EXPECT_EQ(settings.Get("listen"), "0.0.0.0:80");
  EXPECT_EQ(settings.Get("GuardContactQQ"), "12345");
  EXPECT_EQ(settings.Get("root"), "./site");
  // Blanks around an entry are trimmed, and the empty entries left by the last commas are dropped.
  EXPECT_EQ(settings.GetList("TrustedProxies"), (std::vector<std::string>{"10.0.0.1", "10.0.0.2"}));
  // An empty value is a list without entries, not a list holding one empty text.
  EXPECT_TRUE(settings.GetList("LogFolder").empty());

  // Differs from the known "listen" only in its first letter, and is refused instead of being
  // ignored.
  fs::path misspelt = folder.Write("bad.ini", "Listen = 0.0.0.0:80\n");
  EXPECT_ANY_THROW(settings.LoadFile(misspelt));
  EXPECT_ANY_THROW(settings.LoadFile(folder.path() / "missing.ini"));
}

TEST(InstallationSettings, UnknownNamesAndBadNumbersThrow) {
  InstallationSettings settings;
  EXPECT_THROW(settings.Set("NoSuchSetting", "1"), std::invalid_argument);
  EXPECT_THROW(settings.Get("NoSuchSetting"), std::invalid_argument);
  EXPECT_EQ(settings.GetInt("SessionMinutes"), 20);
  settings.Set("SessionMinutes", "twenty");
  EXPECT_THROW(settings.GetInt("SessionMinutes"), std::invalid_argument);
  // Empty is not read as zero, nor does it bring back the default.
  settings.Set("SessionMinutes", "");
  EXPECT_THROW(settings.GetInt("SessionMinutes"), std::invalid_argument);
}

TEST(InstallationSettings, LogAndSecretsLieBesideTheRootByDefault) {
  TempFolder folder;
  InstallationSettings settings;
  // With the slash at the end, the parent of "site/" would be "site" itself, which would put the
  // log and the secret inside the site. Both spellings must give the folder above.
  for (std::string root : {(folder.path() / "site").string(), (folder.path() / "site").string() + "/"}) {
    settings.Set("root", root);
    EXPECT_EQ(settings.SiteRoot(), folder.path() / "site") << root;
    EXPECT_EQ(settings.LogFolder(), folder.path()) << root;
    EXPECT_EQ(settings.SecretFile(), folder.path() / "tarvenix.secret") << root;
  }
  settings.Set("LogFolder", (folder.path() / "logs").string());
  settings.Set("SecretFile", (folder.path() / "etc" / "keys").string());
  EXPECT_EQ(settings.LogFolder(), folder.path() / "logs");
  EXPECT_EQ(settings.SecretFile(), folder.path() / "etc" / "keys");
}

TEST(InstallationSettings, TheProcessHasOneInstance) {
  // Same object, so a change made through the mutable access is seen by every reader.
  EXPECT_EQ(&Installation(), &MutableInstallation());
}

}  // namespace
}  // namespace tarvenix
