// The page `admin/admin_Compressdata`: compacts a database file of the site
// (by default the backup copy) on a copy beside it, which then takes the
// file's place. The live database is never compacted under the site.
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

constexpr std::string_view kBadPath = "<li>数据库名称或路径不正确. 请重试!";
constexpr std::string_view kFailedPrefix = "<li>压缩过程中出现错误，具体出错如下：<br>";
constexpr std::string_view kDonePrefix = "<li>你的数据库已经压缩成功!<br>";
constexpr std::string_view kInUse = "正在使用中数据库不能压缩，请选择备份数据库进行压缩操作";
constexpr std::string_view kWorkName = "temp.mdb";

constexpr std::string_view kFormPage =
    "<HTML>\r\n"
    "<HEAD>\r\n"
    "<TITLE> New Document </TITLE>\r\n"
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\r\n"
    "<link href=\"../inc/djcss\" rel=\"stylesheet\" type=\"text/css\">\r\n"
    "<style type=\"text/css\">\r\n"
    "<!--\r\n"
    "body {\r\n"
    "\tbackground-image: url(../images/dj_bg.gif);\r\n"
    "}\r\n"
    "-->\r\n"
    "</style>\r\n"
    "<link href=\"Style.css\" rel=\"stylesheet\" type=\"text/css\">\r\n"
    "<style type=\"text/css\">\r\n"
    "<!--\r\n"
    ".style4 {color: #FFFFFF; font-weight: bold; }\r\n"
    "-->\r\n"
    "</style>\r\n"
    "</HEAD>\r\n"
    "<BODY>\r\n"
    "<table width=\"100%\" border=\"1\" align=\"center\" cellpadding=\"4\" cellspacing=\"0\" "
    "bordercolor=\"#ADAED6\" style=\"border-collapse: collapse\">\r\n"
    "<form name=\"form1\" method=\"post\" action=\"\">\r\n"
    "  <tr>\r\n"
    "    <td height=\"28\" align=\"left\" bgcolor=\"#6D6FAA\"><span class=\"style4\" "
    "style=\"font-size: 9pt\">压缩全站数据库</span></td>\r\n"
    "  </tr>\r\n"
    "  <tr>\r\n"
    "    <td bgcolor=\"#FFFFFF\">\r\n"
    "<br>\r\n"
    "<b>注意：</b>( 需要FSO支持，FSO相关帮助请看微软网站 ) <br>\r\n"
    "输入数据库所在相对路径,并且输入数据库名称（<font color=\"#DB0000\">正在使用中数据库不能压缩，"
    "请选择备份数据库进行压缩操作</font>）<br>\r\n"
    "压缩数据库：<input type=\"text\" name=\"dbpath\" class=\"smallInput\" size=\"50\" "
    "value=\"../DataBackup/#databack#.asp\" readonly>&nbsp;\r\n"
    "<input type=\"submit\" value=\"开始压缩\" class=\"button\"><br>\r\n"
    "<input type=\"checkbox\" name=\"boolIs97\" value=\"True\">如果使用 Access 97 数据库请选择<br>\r\n"
    "(默认为 Access 2000 数据库)<br>\r\n"
    "    </td>\r\n"
    "  </tr>\r\n"
    "</form>\r\n"
    "</table>\r\n"
    "</BODY>\r\n"
    "</HTML>\r\n";

class Class11 : public MaintenancePage {
 public:
  using MaintenancePage::MaintenancePage;

  std::string dbpath;
  std::string boolIs97;

  void AspClassInit() override {
    BeginMaintenance();
    dbpath = Request("dbpath");
    boolIs97 = Request("boolIs97");  // one file format here: the box changes nothing
    if (!dbpath.empty()) {
      const std::optional<fsys::path> file = maintenance::ResolveInSite(*this, dbpath);
      if (FromAnotherSite()) {
        RefuseForeignRequest();
        Response.End();
      }
      if (!file) Answer(false, kBadPath);
      dbpath = file->string();
      CompactDB(dbpath, boolIs97);
    }
    Response.Write(kFormPage);
  }

  void CompactDB(const std::string& file_text, const std::string&) {
    const fsys::path file(file_text);
    std::error_code ec;
    if (!fsys::is_regular_file(file, ec)) Answer(false, kBadPath);
    if (maintenance::SameFile(file, maintenance::LiveDatabase(*this)))
      Answer(false, std::string(kFailedPrefix) + std::string(kInUse));

    const fsys::path work = file.parent_path() / std::string(kWorkName);
    std::string failure;
    {
      std::lock_guard lock(maintenance::FileWorkLock());
      try {
        if (!maintenance::LooksLikeDatabase(file)) throw DatabaseError("file is not a database");
        maintenance::CompactCopy(file, work);
        const std::string check = maintenance::CheckDatabase(work);
        if (check != "ok") throw DatabaseError(check);
        maintenance::ReplaceFile(work, file);
      } catch (const std::exception& e) {
        failure = e.what();
      }
      // Also a work file that an earlier run left behind.
      maintenance::RemoveQuietly(work);
    }
    if (!failure.empty()) Answer(false, std::string(kFailedPrefix) + HtmlEncode(failure));
    Answer(true, std::string(kDonePrefix) + HtmlEncode(file_text));
  }

 private:
  // One box, and the end of the page.
  [[noreturn]] void Answer(bool ok, std::string_view message) {
    errmsg = message;
    if (ok)
      disok();
    else
      diserror();
    Response.End();
  }
};

}  // namespace

TARVENIX_PAGE("admin/admin_Compressdata", Class11);

}  // namespace tarvenix
