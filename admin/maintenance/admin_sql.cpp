// The page `admin/admin_sql`: the SQL console. One statement typed by an
// administrator runs on the site's database, within the limits of
// console_check.h and console_run.h; it runs only when the console's form
// posts it.
#include <algorithm>
#include <string>

#include "admin/maintenance/console_check.h"
#include "admin/maintenance/console_run.h"
#include "admin/maintenance/maintenance_frame.h"
#include "admin/maintenance/site_paths.h"
#include "platform/settings/installation.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

constexpr std::string_view kFailedPrefix = "<li>语句有问题，具体出错如下：<br>";
constexpr std::string_view kDone = "<script>alert(\"执行成功\");location.href=\"admin_sql.asp\";</script>";

constexpr std::string_view kHead =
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
    ".style1 {color: #DB0000}\r\n"
    ".style2 {color: #000000}\r\n"
    "-->\r\n"
    "</style>\r\n"
    "<link href=\"Style.css\" rel=\"stylesheet\" type=\"text/css\">\r\n"
    "<style type=\"text/css\">\r\n"
    "<!--\r\n"
    ".style4 {color: #FFFFFF; font-weight: bold; }\r\n"
    "-->\r\n"
    "</style>\r\n"
    "</HEAD>\r\n"
    "<BODY>\r\n";

constexpr std::string_view kConsole =
    "<table width=\"100%\" border=\"1\" align=\"center\" cellpadding=\"4\" cellspacing=\"0\" "
    "bordercolor=\"#ADAED6\" style=\"border-collapse: collapse\">\r\n"
    "<form name=\"form1\" method=\"post\" action=\"\">\r\n"
    "  <tr>\r\n"
    "    <td height=\"28\" align=\"left\" bgcolor=\"#6D6FAA\"><span class=\"style4\" "
    "style=\"font-size: 9pt\">批量操作全站数据</span></td>\r\n"
    "  </tr>\r\n"
    "</form>\r\n"
    "  <tr>\r\n"
    "    <td bgcolor=\"#FFFFFF\">\r\n"
    "<b>SOL语句执行操作</b>：本操作仅限高级、对SQL编程比较熟悉的用户，您可以直接输入sql执行语句。<br>\r\n"
    "<table width=\"90%\" border=\"0\" align=\"center\" cellpadding=\"4\" cellspacing=\"0\">\r\n"
    "  <tr>\r\n"
    "    <td>\r\n"
    "<form name=\"FormPst\" method=\"post\" action=\"admin_sql.asp\">\r\n"
    "<input type=\"text\" name=\"SQL_Statement\" size=\"80\" value=\"DELETE * from [sqlin]\">\r\n"
    "<input type=\"submit\" value=\"执行\" class=\"button\">\r\n"
    "<input type=\"hidden\" name=\"action\" value=\"save\">\r\n"
    "</form>\r\n"
    "1、示例的DELETE * from [sqlin]代表删除sqlin表下面的所有数据<br>\r\n"
    "2、执行命令共DELETE、INSERT、PROCEDURE、SELECT、UPDATE<br>\r\n"
    "3、在操作前请慎重考虑您的执行语句是否正确和完整，执行后不可恢复<br>\r\n"
    "    </td>\r\n"
    "  </tr>\r\n"
    "</table>\r\n";

constexpr std::string_view kClosing =
    "<br>\r\n"
    "\t  </td>\r\n"
    "\t</tr>\r\n";

class Class15 : public MaintenancePage {
 public:
  using MaintenancePage::MaintenancePage;

  std::string SQL_Statement;

  void AspClassInit() override {
    BeginMaintenance();
    Response.Write(kHead);
    // Only the console's own form runs a statement: a link never does.
    if (Request("action") == "save" && Request.ServerVariables("REQUEST_METHOD") == "POST") {
      SQL_Statement = Request.Form("SQL_Statement");
      if (!SQL_Statement.empty()) Run();
    } else {
      Response.Write(kConsole);
    }
    Response.Write(kClosing);
  }

 private:
  void Run() {
    if (FromAnotherSite()) {
      RefuseForeignRequest();
      Response.End();
    }
    const std::string sql = maintenance::FromJetDelete(SQL_Statement);
    Err.Clear();
    if (!conn.IsOpen()) Fail("unable to open database file");
    const std::string failure = maintenance::RunConsoleStatement(maintenance::LiveDatabase(*this), sql, Limits());
    if (!failure.empty()) Fail(failure);
    Response.Write(kDone);
  }

  // The page's script time for a statement; one that writes holds the
  // site's write turn no longer than the setting allows.
  maintenance::ConsoleLimits Limits() const {
    maintenance::ConsoleLimits limits;
    limits.read = std::chrono::seconds(std::max(Server.ScriptTimeout, 1));
    limits.write = std::chrono::milliseconds(std::max(Installation().GetInt("ConsoleWriteMilliseconds"), 1));
    return limits;
  }

  // The failure box with the engine's description, and the end.
  [[noreturn]] void Fail(std::string_view description) {
    errmsg = std::string(kFailedPrefix) + HtmlEncode(description);
    diserror();
    Response.End();
  }
};

}  // namespace

TARVENIX_PAGE("admin/admin_sql", Class15);

}  // namespace tarvenix
