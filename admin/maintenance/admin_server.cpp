// The page `admin/admin_server`: a report on the request, the host and the
// server machine, and which well-known components this program stands in
// for. Every value is escaped; secrets in the request headers are masked.
#include <sys/utsname.h>

#include <optional>
#include <string>
#include <thread>

#include "admin/maintenance/component_probe.h"
#include "admin/maintenance/maintenance_frame.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

// In place of the values of headers that carry a session or a password.
constexpr std::string_view kMasked = "（已隐藏）";

constexpr std::string_view kHead =
    "<HTML>\r\n"
    "<HEAD>\r\n"
    "<TITLE> New Document </TITLE>\r\n"
    "<meta name=\"Generator\" content=\"EditPlus\">\r\n"
    "<meta name=\"Author\" content=\"\">\r\n"
    "<meta name=\"Keywords\" content=\"\">\r\n"
    "<meta name=\"Description\" content=\"\">\r\n"
    "<link href=\"../inc/djcss\" rel=\"stylesheet\" type=\"text/css\">\r\n"
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\r\n"
    "<style type=\"text/css\">\r\n"
    "<!--\r\n"
    "body {\r\n"
    "\tbackground-image: url(../images/dj_bg.gif);\r\n"
    "}\r\n"
    ".backc {border-width: 1px; border-style: solid; border-color: #FF9900;}\r\n"
    ".input {border: 1px solid #FF9900;}\r\n"
    ".tableBorder {border: 1px solid #FF9900;}\r\n"
    "-->\r\n"
    "</style>\r\n"
    "<link href=\"Style.css\" rel=\"stylesheet\" type=\"text/css\">\r\n"
    "<style type=\"text/css\">\r\n"
    "<!--\r\n"
    ".style3 {color: #FFFFFF; font-weight: bold;}\r\n"
    "-->\r\n"
    "</style>\r\n"
    "</HEAD>\r\n"
    "<BODY>\r\n"
    "<table width=\"100%\" border=\"1\" align=\"center\" cellpadding=\"4\" cellspacing=\"0\" "
    "bordercolor=\"#ADAED6\" style=\"border-collapse: collapse\">\r\n"
    "  <tr bgcolor=\"#6D6FAA\">\r\n"
    "    <td height=\"28\" colspan=\"2\" align=\"left\"><span class=\"style3\" "
    "style=\"font-size: 9pt\">服务器详细信息检测</span></td>\r\n"
    "  </tr>\r\n";

constexpr std::string_view kComponentsHead =
    "  <tr bgcolor=\"#6D6FAA\">\r\n"
    "    <td height=\"25\" colspan=\"2\"><span class=\"style3\" style=\"font-size: 9pt\">服务器详细组件检测</span></td>\r\n"
    "  </tr>\r\n"
    "  <tr bgcolor=\"#FFFFFF\">\r\n"
    "    <td colspan=\"2\">\r\n"
    "<table width=\"100%\" border=\"0\" align=\"center\" cellpadding=\"0\" cellspacing=\"0\">\r\n"
    "  <tr>\r\n"
    "    <td width=\"100%\" id=\"submenu1\">\r\n";

constexpr std::string_view kComponentsTail =
    "    </td>\r\n"
    "  </tr>\r\n"
    "</table>\r\n"
    "    </td>\r\n"
    "  </tr>\r\n"
    "</table>\r\n";

struct Section {
  std::string_view heading;
  int startnum;
  int endnum;
};

constexpr Section kSections[] = {
    {"IIS自带的ASP组件", 0, 10},
    {"常见的文件上传和管理组件 ", 11, 15},
    {"常见的收发邮件组件", 16, 23},
    {"图像处理组件", 24, 25},
};

// The request headers as ALL_HTTP lists them ("HTTP_NAME:value" lines),
// the values of Cookie and Authorization masked.
std::string MaskedHeaders(const std::string& all_http) {
  std::string out;
  size_t start = 0;
  while (start < all_http.size()) {
    size_t end = all_http.find('\n', start);
    if (end == std::string::npos) end = all_http.size();
    std::string line = all_http.substr(start, end - start);
    const size_t colon = line.find(':');
    const std::string name = line.substr(0, colon);
    if (colon != std::string::npos &&
        (name == "HTTP_COOKIE" || name == "HTTP_AUTHORIZATION" || name == "HTTP_PROXY_AUTHORIZATION"))
      line = name + ":" + std::string(kMasked);
    out += HtmlEncode(line);
    if (end < all_http.size()) out += "<br>";
    start = end + 1;
  }
  return out;
}

std::string OperatingSystem() {
  utsname name{};
  if (uname(&name) != 0) return {};
  return std::string(name.sysname) + " " + name.release;
}

// The program that runs the pages, and the compiler version it was built
// with, in three numbers.
std::string EngineText() {
#if defined(__GNUC__)
  return "tarvenix C++/" + std::to_string(__GNUC__) + "." + std::to_string(__GNUC_MINOR__) + "." +
         std::to_string(__GNUC_PATCHLEVEL__);
#else
  return "tarvenix C++/0.0.0";
#endif
}

class Class14 : public MaintenancePage {
 public:
  using MaintenancePage::MaintenancePage;

  std::optional<Cls_AspCheck> hx;

  void AspClassInit() override {
    BeginMaintenance();
    Step([&] { Response.Buffer(true); });
    Step([&] { hx.emplace(*this); });
    Step([&] { Response.Write(kHead); });

    Line("显示客户发出的所有HTTP标题", [&] { return MaskedHeaders(Request.ServerVariables("ALL_HTTP")); });
    Line("检取ISAPIDLL的metabase路径", [] { return std::string(); });
    Line("显示站点物理路径", [&] { return HtmlEncode(Server.SiteRoot().string()); });
    Variable("路径信息", "PATH_INFO");
    Variable("显示请求机器IP地址", "REMOTE_ADDR");
    Variable("服务器IP地址", "LOCAL_ADDR");
    Variable("显示执行SCRIPT的虚拟路径", "SCRIPT_NAME");
    Variable("返回服务器的主机名，DNS别名，或IP地址", "SERVER_NAME");
    Variable("返回服务器处理请求的端口", "SERVER_PORT");
    Variable("协议的名称和版本", "SERVER_PROTOCOL");
    Variable("服务器的名称和版本", "SERVER_SOFTWARE");
    Line("服务器操作系统", [] { return HtmlEncode(OperatingSystem()); });
    Line("脚本超时时间", [&] { return std::to_string(Server.ScriptTimeout); }, " 秒");
    Line("服务器CPU数量", [] { return std::to_string(std::thread::hardware_concurrency()); }, " 个");
    Line("服务器解译引擎", [] { return HtmlEncode(EngineText()); }, "", false);

    Step([&] { Response.Write(kComponentsHead); });
    for (const Section& section : kSections) {
      Step([&] {
        Response.Write(
            "<table width=\"100%\" border=\"0\" cellspacing=\"1\" cellpadding=\"3\" bgcolor=\"#dadae9\">\r\n"
            "  <tr bgcolor=\"#6D6FAA\" height=\"18\">\r\n"
            "    <td colspan=\"2\">&nbsp;<span class=\"style3\">&#9654;</span> <span class=\"style3\">" +
            std::string(section.heading) +
            "</span></td>\r\n"
            "  </tr>\r\n"
            "  <tr bgcolor=\"#FFFFFF\" height=\"18\">\r\n"
            "    <td align=\"center\">组 件 名 称</td>\r\n"
            "    <td width=\"15%\" align=\"center\">支持及版本</td>\r\n"
            "  </tr>\r\n");
        if (hx) hx->GetObjInfo(section.startnum, section.endnum);
        Response.Write("</table>\r\n");
      });
    }
    Step([&] { Response.Write(kComponentsTail); });
  }

 private:
  // One row: the label and the value (already escaped for HTML); a value
  // that cannot be had leaves its cell empty.
  template <class F>
  void Line(std::string_view label, F&& value, std::string_view suffix = "", bool widths = true) {
    std::string text;
    Step([&] { text = value(); });
    Step([&] {
      const std::string_view label_width = widths ? " width=\"28%\"" : "";
      const std::string_view value_width = widths ? " width=\"72%\"" : "";
      Response.Write("  <tr bgcolor=\"#FFFFFF\">\r\n    <td" + std::string(label_width) + " height=\"25\">" +
                     std::string(label) + "</td>\r\n    <td" + std::string(value_width) + " height=\"25\">" +
                     text + std::string(suffix) + "</td>\r\n  </tr>\r\n");
    });
  }

  void Variable(std::string_view label, std::string_view name) {
    Line(label, [&] { return HtmlEncode(Request.ServerVariables(name)); });
  }
};

}  // namespace

TARVENIX_PAGE("admin/admin_server", Class14);

}  // namespace tarvenix
