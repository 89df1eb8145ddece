// What the tests of the maintenance pages share: a site with notices, an
// administrator's browser, and the message boxes the pages answer with.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "admin/maintenance/maintenance_frame.h"
#include "pages/browse/browse_fixture.h"
#include "support/admin_login.h"

namespace tarvenix::testing {

class MaintenanceTest : public BrowseTest {
 protected:
  void SetUp() override {
    BrowseTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(LogInAsAdministrator(admin));
  }

 public:
  Browser admin = NewBrowser();

  std::filesystem::path Backup() const { return SiteRoot() / "DataBackup" / "#databack#.asp"; }

  // Posts the backup form as the page shows it.
  PageResult PostBackup() {
    return admin.Post("/admin/admin_backupdata.asp")
        .Form("DBpath", "../data/#data#.asp")
        .Form("bkfolder", "../DataBackup")
        .Form("bkDBname", "#databack#.asp")
        .Form("action", "Backup")
        .Send();
  }
  PageResult PostRestore() {
    return admin.Post("/admin/admin_Redata.asp")
        .Form("backpath", "../DataBackup/#databack#.asp")
        .Form("DBpath", "../data/#data#.asp")
        .Form("action", "Restore")
        .Send();
  }

  static std::string Box(std::string_view message) { return MaintenanceBox(message); }

  // The permission bits of `file`.
  static unsigned Mode(const std::filesystem::path& file) {
    struct stat st {};
    return ::stat(file.c_str(), &st) == 0 ? st.st_mode & 0777 : 0;
  }
};

}  // namespace tarvenix::testing
