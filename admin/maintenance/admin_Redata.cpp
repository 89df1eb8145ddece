// The page `admin/admin_Redata`: puts the backup copy in the place of the
// live database, once the copy has proved to be a sound database of the
// site.
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>

#include "admin/maintenance/database_files.h"
#include "admin/maintenance/maintenance_frame.h"
#include "admin/maintenance/site_paths.h"
#include "includes/view_flusher.h"
#include "pages/home/home_fragments.h"
#include "platform/db/database_copy.h"
#include "platform/text/script.h"
#include "runtime/registry.h"
#include "schema/site_database.h"

namespace tarvenix {
namespace {
namespace fsys = std::filesystem;

constexpr std::string_view kNoTarget = "<li>请输入您要恢复成的数据库全名。";
constexpr std::string_view kNoBackup = "<li>备份目录下并无您的备份文件！";
constexpr std::string_view kUnsound = "<li>备份文件不是本站可用的数据库，未作恢复！";
constexpr std::string_view kFailed = "<li>恢复数据失败，当前数据库未作改动！";
constexpr std::string_view kDone = "<li>成功恢复数据！";

constexpr std::string_view kForm =
    "<table width=\"100%\" border=\"1\" align=\"center\" cellpadding=\"4\" cellspacing=\"0\" "
    "bordercolor=\"#ADAED6\" style=\"border-collapse: collapse\">\r\n"
    "<form name=\"form1\" method=\"post\" action=\"\">\r\n"
    "  <tr>\r\n"
    "    <td height=\"28\" colspan=\"2\" align=\"left\" bgcolor=\"#6D6FAA\"><span class=\"style4\" "
    "style=\"font-size: 9pt\">恢复全站数据库</span></td>\r\n"
    "  </tr>\r\n"
    "  <tr>\r\n"
    "    <td bgcolor=\"#FFFFFF\">\r\n"
    "<br>\r\n"
    "<b>恢复数据</b>( 需要FSO支持，FSO相关帮助请看微软网站 )<br>\r\n"
    "备份数据库路径(相对)：<input type=text size=50 name=backpath value=\"../DataBackup/#databack#.asp\" "
    "readonly class=\"smallInput\"><br>\r\n"
    "目标数据库路径(相对)：<input type=text size=40 name=DBpath value=\"../data/#data#.asp\" readonly "
    "class=\"smallInput\"><br>\r\n"
    "填写您当前使用的数据库路径，如不想覆盖当前文件，可自行命名（注意路径是否正确），然后修改conn.asp文件，"
    "如果目标文件名和当前使用数据库名一致的话，不需修改conn.asp文件<br>\r\n"
    "<input type=submit value=\"恢复数据\" class=\"button\"><br>\r\n"
    "-----------------------------------------------------------------------------------------<br>\r\n"
    "在上面填写本程序的数据库路径全名，本程序的默认备份数据库文件为../DataBackup/#data#.asp，"
    "请按照您的备份文件自行修改。<br>\r\n"
    "您可以用这个功能来恢复您的法规数据，以保证您的数据安全！<br>\r\n"
    "注意：所有路径都是相对与程序空间ADMIN目录的相对路径\r\n"
    "    </td>\r\n"
    "  </tr>\r\n"
    "<input type=\"hidden\" name=\"action\" value=\"Restore\">\r\n"
    "</form>\r\n"
    "</table>\r\n";

class Class13 : public MaintenancePage {
 public:
  using MaintenancePage::MaintenancePage;

  std::string backpath;
  std::string dbpath;

  void AspClassInit() override {
    BeginMaintenance();
    Response.Write(kMaintenanceFormHead);
    if (Request("action") == "Restore")
      Restore();
    else
      Response.Write(kForm);
    Response.Write("\r\n");
  }

 private:
  void Restore() {
    if (FromAnotherSite()) {
      RefuseForeignRequest();
      return;
    }
    backpath = Request.Form("backpath");
    dbpath = Request.Form("Dbpath");
    if (dbpath.empty()) {
      errmsg = kNoTarget;
      diserror();
    }
    const fsys::path live = maintenance::LiveDatabase(*this);
    const std::optional<fsys::path> backup = maintenance::ResolveInSite(*this, maintenance::kBackupPath);
    std::error_code ec;
    if (dbpath.empty() || !backup || !fsys::is_regular_file(*backup, ec) ||
        !maintenance::NamesSamePlace(*this, backpath, maintenance::kBackupPath) ||
        !maintenance::NamesSamePlace(*this, dbpath, mdb)) {
      errmsg = kNoBackup;
      diserror();
      return;
    }

    std::lock_guard lock(maintenance::FileWorkLock());
    try {
      // Judged on the copy that is to take the live file's place, while
      // the site reads the live file as it is and its writers wait: a
      // write stored meanwhile would be answered and then lost under it.
      const bool restored = db::ReplaceLiveDatabase(backup->string(), live.string(), [&](const std::string& copy) {
        if (!Sound(copy)) return false;
        CountDownPinDaysOf(copy);
        // Views stored to the old content go with it; those not yet stored
        // land on the new content.
        PendingCountsReplaced(live.string());
        return true;
      });
      if (!restored) {
        errmsg = kUnsound;
        diserror();
        return;
      }
    } catch (const std::exception& e) {
      LogBodyFailure(e.what());
      errmsg = kFailed;
      diserror();
      return;
    }
    errmsg = kDone;
    disok();
  }

  // A backup from an earlier day has its pin countdown due. Done here, on
  // the copy, while the site reads the live file: the first home page
  // after the swap would otherwise count down every pinned notice on its
  // own request (thousands of rows on a large site, seconds), holding the
  // write turn the next restore waits for, or waiting behind it.
  static void CountDownPinDaysOf(const fsys::path& copy) {
    Connection conn = OpenForSetup(copy.string());
    home::CountDownPinDays(conn, Now());
  }

  // Whether the copy of the backup is a sound database of exactly this
  // schema, after it was brought up to it when it is of an earlier one.
  static bool Sound(const fsys::path& copy) {
    if (maintenance::CheckDatabase(copy, true) != "ok") return false;
    const int version = maintenance::SchemaVersion(copy);
    if (version != kSiteSchemaVersion) {
      if (version < 1 || version > kSiteSchemaVersion) return false;
      // The upgrade's steps fail on tables that are not the site's.
      try {
        UpgradeSiteDatabase(copy);
      } catch (const DatabaseError&) {
        return false;
      }
      if (maintenance::SchemaVersion(copy) != kSiteSchemaVersion) return false;
    }
    // An older file is judged as it came out of the upgrade: the upgrade
    // adds to what it finds, and must end with this program's schema.
    try {
      return maintenance::HasSiteShape(copy);
    } catch (const DatabaseError&) {
      return false;
    }
  }
};

}  // namespace

TARVENIX_PAGE("admin/admin_Redata", Class13);

}  // namespace tarvenix
