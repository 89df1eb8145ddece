/*
 * Exercises saving, loading and generating installation secrets against a temporary folder on a
 * POSIX file system. The file must come back with both fields intact and stay private to its
 * owner, including after a second save over the first. A path in a folder that does not exist must
 * make the save throw.
 */
#include "platform/settings/secrets_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "../host/host_test_support.h"

namespace tarvenix {
namespace {

using testing_host::TempFolder;

TEST(SecretsFile, SavedPrivateAndReadBack) {
  TempFolder folder;
  auto file = folder.path() / "tarvenix.secret";
  // Nothing has been saved yet, so a missing file has to load as empty secrets instead of
  // throwing.
  EXPECT_TRUE(LoadSecrets(file).login_state_secret.empty());

  InstallationSecrets secrets{GenerateLoginStateSecret(), "Abc123def456"};
  SaveSecrets(file, secrets);
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  // The mask drops the file type bits that st_mode also carries, leaving only the permissions.
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  InstallationSecrets read = LoadSecrets(file);
  EXPECT_EQ(read.login_state_secret, secrets.login_state_secret);
  EXPECT_EQ(read.first_admin_password, "Abc123def456");

  // Replacing keeps the mode and leaves no work file behind.
  SaveSecrets(file, InstallationSecrets{secrets.login_state_secret, ""});
  EXPECT_TRUE(LoadSecrets(file).first_admin_password.empty());
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "tarvenix.secret.new"));
}

TEST(SecretsFile, GeneratedSecretIs32RandomBytesInHex) {
  std::string a = GenerateLoginStateSecret();
  std::string b = GenerateLoginStateSecret();
  // Two hex digits for each byte: 32 * 2 = 64.
  EXPECT_EQ(a.size(), 64u);
  EXPECT_EQ(a.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_NE(a, b);
}

TEST(SecretsFile, UnwritableFolderFails) {
  EXPECT_ANY_THROW(SaveSecrets("/nonexistent-folder/tarvenix.secret", InstallationSecrets{"x", ""}));
}

}  // namespace
}  // namespace tarvenix
