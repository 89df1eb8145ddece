/*
 * Runs PrepareSite in a temporary folder and examines what it leaves on disk, in the settings
 * object and in the output stream. The fixture points root at a subfolder named site, so that the
 * secrets file can land beside the root and still inside the temporary folder. Some tests start
 * from nothing or start a second time over the first result. Others plant a file or a setting
 * before the call, to see what is completed and what is refused.
 */
#include "app/site_setup.h"

#include <gtest/gtest.h>
#include <sodium.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "../platform/host/host_test_support.h"
#include "platform/db/connection.h"
#include "platform/settings/secrets_file.h"

namespace tarvenix {
namespace {

namespace fs = std::filesystem;
using testing_host::TempFolder;

class SiteSetupTest : public ::testing::Test {
 protected:
  void SetUp() override { settings_.Set("root", (folder_.path() / "site").string()); }

  // Opens its own connection to the database file, so call it after PrepareSite: it reads what was
  // really stored there.
  std::string StoredAdminHash() {
    Connection conn;
    conn.Open(SiteDatabaseFile(settings_.SiteRoot()).string());
    return conn.Scalar("SELECT password FROM admin WHERE username = 'admin'").Text();
  }

  TempFolder folder_;
  InstallationSettings settings_;
};

TEST_F(SiteSetupTest, EmptyRootGetsFoldersDatabaseAndPrivateSecretsOutsideIt) {
  std::ostringstream out;
  PrepareSite(settings_, out);

  fs::path root = folder_.path() / "site";
  for (const char* folder : {"data", "uptupian", "DataBackup", "ads/JS"})
    EXPECT_TRUE(fs::is_directory(root / folder)) << folder;
  EXPECT_TRUE(fs::is_regular_file(root / "data" / "#data#.asp"));

  fs::path secrets = folder_.path() / "tarvenix.secret";
  struct stat st {};
  ASSERT_EQ(::stat(secrets.c_str(), &st), 0);
  // The mask drops the file type bits; 0600 leaves reading and writing to the owner and nothing to
  // group or others.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  InstallationSecrets kept = LoadSecrets(secrets);
  EXPECT_EQ(kept.login_state_secret.size(), 64u);
  EXPECT_EQ(settings_.Secret(), kept.login_state_secret);

  // The generated password: printed once, kept in the secrets file, and the
  // one the stored hash verifies.
  ASSERT_EQ(kept.first_admin_password.size(), 12u);
  EXPECT_NE(out.str().find(kept.first_admin_password), std::string::npos);
  std::string hash = StoredAdminHash();
  EXPECT_EQ(hash.find(kept.first_admin_password), std::string::npos);
  // The hash carries its own salt, so it can't be compared with a freshly made one; libsodium
  // verifies the password against it and returns 0 on a match.
  EXPECT_EQ(crypto_pwhash_str_verify(hash.c_str(), kept.first_admin_password.c_str(),
                                     kept.first_admin_password.size()),
            0);
}

TEST_F(SiteSetupTest, LaterStartsKeepTheSecretAndPrintNothing) {
  std::ostringstream first;
  PrepareSite(settings_, first);
  std::string secret = settings_.Secret();

  // A new settings object stands for a restarted process. Only the root is carried over, so an
  // equal secret must have come from the file.
  InstallationSettings again;
  again.Set("root", settings_.Get("root"));
  std::ostringstream second;
  PrepareSite(again, second);
  EXPECT_EQ(again.Secret(), secret);
  EXPECT_EQ(second.str(), "");
}

TEST_F(SiteSetupTest, ConfiguredPasswordIsNeitherPrintedNorKept) {
  settings_.Set("FirstAdminPassword", "Given-Password-1");
  std::ostringstream out;
  PrepareSite(settings_, out);
  EXPECT_EQ(out.str().find("Given-Password-1"), std::string::npos);
  EXPECT_TRUE(LoadSecrets(settings_.SecretFile()).first_admin_password.empty());
  std::string hash = StoredAdminHash();
  // 16 is the length of Given-Password-1, passed without its terminator.
  EXPECT_EQ(crypto_pwhash_str_verify(hash.c_str(), "Given-Password-1", 16), 0);
}

TEST_F(SiteSetupTest, ADatabaseFileWithoutTablesIsMadeAsOnAFirstStart) {
  // A zero-length file is a valid SQLite database without tables, so the mere existence of the
  // file must not count as a finished setup.
  const fs::path database = SiteDatabaseFile(settings_.SiteRoot());
  fs::create_directories(database.parent_path());
  { std::ofstream empty(database); }
  std::ostringstream out;
  PrepareSite(settings_, out);
  EXPECT_NE(out.str().find("first administrator"), std::string::npos);
  EXPECT_FALSE(StoredAdminHash().empty());
}

TEST_F(SiteSetupTest, ADatabaseOfAnotherKindIsRefusedAndLeftAsItIs) {
  const fs::path database = SiteDatabaseFile(settings_.SiteRoot());
  fs::create_directories(database.parent_path());
  { std::ofstream other(database); other << "Standard Jet DB, not SQLite"; }
  std::ostringstream out;
  EXPECT_ANY_THROW(PrepareSite(settings_, out));
  // Comparing the full content shows that the failed start neither replaced nor extended the
  // foreign file.
  std::ifstream kept(database);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "Standard Jet DB, not SQLite");
}

TEST_F(SiteSetupTest, SecretsFileInsideTheRootIsRefused) {
  settings_.Set("SecretFile", (folder_.path() / "site" / "keys.txt").string());
  std::ostringstream out;
  EXPECT_ANY_THROW(PrepareSite(settings_, out));
  // The refusal has to come before the write, or the secret would stay in a file under the site
  // root.
  EXPECT_FALSE(fs::exists(folder_.path() / "site" / "keys.txt"));
}

}  // namespace
}  // namespace tarvenix
