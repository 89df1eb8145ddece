// The page `admin/admin_backupdata`: copies the live database to the backup
// copy DataBackup/#databack#.asp, through SQLite, never byte for byte.
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>

#include "admin/maintenance/database_files.h"
#include "admin/maintenance/maintenance_frame.h"
#include "admin/maintenance/site_paths.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {
namespace fsys = std::filesystem;

constexpr std::string_view kRefused = "备份数据库失败，您要备份的数据库不存在";
constexpr std::string_view kFailed = "<li>备份数据库失败！";
constexpr std::string_view kDone = "<li>成功备份数据！";
// The copy is made under this name beside the backup and then put in its
// place, so a failed run leaves the old backup as it was.
constexpr std::string_view kWorkName = "#databack#.tmp";

constexpr std::string_view kFormBody =
    "<table width=\"100%\" border=\"1\" align=\"center\" cellpadding=\"4\" cellspacing=\"0\" "
    "bordercolor=\"#ADAED6\" style=\"border-collapse: collapse\">\r\n"
    "<form name=\"form1\" method=\"post\" action=\"\">\r\n"
    "  <tr>\r\n"
    "    <td height=\"28\" colspan=\"2\" align=\"left\" bgcolor=\"#6D6FAA\"><span class=\"style4\" "
    "style=\"font-size: 9pt\">备份全站数据库</span></td>\r\n"
    "  </tr>\r\n"
    "  <tr>\r\n"
    "    <td bgcolor=\"#FFFFFF\">\r\n"
    "<br>\r\n"
    "<b>备份数据</b>( 需要FSO支持，FSO相关帮助请看微软网站 ) <br>\r\n"
    "当前数据库路径(相对路径)：<input type=text size=50 name=DBpath value=../data/#data#.asp readonly "
    "class=\"smallInput\"><br>\r\n"
    "备份数据库目录(相对路径)：<input type=text size=25 name=bkfolder value=\"../DataBackup\" readonly "
    "class=\"smallInput\">&nbsp;如目录不存在，程序将自动创建<br>\r\n"
    "备份数据库名称(填写名称)：<input type=text size=20 name=bkDBname value=\"#databack#.asp\" readonly "
    "class=\"smallInput\">&nbsp;如备份目录有该文件，将覆盖，如没有，将自动创建<br>\r\n"
    "<input type=submit value=\"确定备份\" class=\"button\"><br>\r\n"
    "-----------------------------------------------------------------------------------------<br>\r\n"
    "在上面填写本程序的数据库路径全名，本程序的默认数据库文件为#data#.asp<br>\r\n"
    "您可以用这个功能来备份您的法规数据，以保证您的数据安全！<br>\r\n"
    "注意：所有路径都是相对与程序空间ADMIN目录的相对路径\r\n"
    "<input type=\"hidden\" name=\"action\" value=\"Backup\">\r\n"
    "</form>\r\n";

constexpr std::string_view kClosing =
    "<br>\r\n"
    "\t  </td>\r\n"
    "    </tr>\r\n"
    "</table>\r\n"
    "</body></html>\r\n";

class Class10 : public MaintenancePage {
 public:
  using MaintenancePage::MaintenancePage;

  void AspClassInit() override {
    BeginMaintenance();
    if (Request("action") == "Backup")
      backupdata();
    else
      Step([&] { Response.Write(std::string(kMaintenanceFormHead) + std::string(kFormBody)); });
    Response.Write(kClosing);
  }

  void backupdata() {
    Procedure("backupdata", [&] {
      const std::string dbpath = Request.Form("Dbpath");
      const std::string bkfolder = Request.Form("bkfolder");
      const std::string bkdbname = Request.Form("bkdbname");
      const fsys::path live = maintenance::LiveDatabase(*this);
      std::error_code ec;
      if (FromAnotherSite()) {
        RefuseForeignRequest();
        return;
      }
      if (!maintenance::NamesSamePlace(*this, dbpath, mdb) ||
          !maintenance::NamesSamePlace(*this, bkfolder, maintenance::kBackupFolder) ||
          bkdbname != maintenance::kBackupName || !fsys::is_regular_file(live, ec)) {
        errmsg = kRefused;
        diserror();
        return;
      }
      const std::optional<fsys::path> folder = maintenance::ResolveInSite(*this, maintenance::kBackupFolder);
      if (!folder) throw ScriptError("the backup folder lies outside the site");
      std::string folder_text = std::string(maintenance::kBackupFolder);
      if (!CheckDir(folder_text)) MakeNewsDir(folder->string());

      const fsys::path work = *folder / std::string(kWorkName);
      std::lock_guard lock(maintenance::FileWorkLock());
      try {
        maintenance::RemoveQuietly(work);
        maintenance::CompactCopy(live, work);
        const std::string check = maintenance::CheckDatabase(work);
        if (check != "ok") throw DatabaseError("the copy failed its check: " + check);
        maintenance::ReplaceFile(work, *folder / std::string(maintenance::kBackupName));
      } catch (const std::exception& e) {
        maintenance::RemoveQuietly(work);
        LogProcedureFailure("backupdata", e.what());
        errmsg = kFailed;
        diserror();
        return;
      }
      errmsg = kDone;
      disok();
    });
  }

  // Makes FolderPath the folder's path on the server; whether it exists.
  bool CheckDir(std::string& FolderPath) {
    return Procedure("CheckDir", [&] {
      const std::optional<fsys::path> resolved = maintenance::ResolveInSite(*this, FolderPath);
      if (!resolved) throw ScriptError("路径未找到");
      FolderPath = resolved->string();
      std::error_code ec;
      return fsys::is_directory(*resolved, ec);
    });
  }

  bool MakeNewsDir(const std::string& foldername) {
    return Procedure("MakeNewsDir", [&] {
      fsys::create_directory(foldername);
      return true;
    });
  }
};

}  // namespace

TARVENIX_PAGE("admin/admin_backupdata", Class10);

}  // namespace tarvenix
