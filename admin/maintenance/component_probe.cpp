#include "admin/maintenance/component_probe.h"

#include <curl/curl.h>
#include <sqlite3.h>

#include <string>

#include "runtime/page.h"

namespace tarvenix {
namespace {

constexpr std::string_view kUploadProgId = "Tarvenix.MebraUpload";

struct Row {
  std::string_view progid;
  std::string_view description;
};

constexpr std::array<Row, 26> kRows = {{
    {"MSWC.AdRotator", ""},
    {"MSWC.BrowserType", ""},
    {"MSWC.NextLink", ""},
    {"MSWC.Tools", ""},
    {"MSWC.Status", ""},
    {"MSWC.Counters", ""},
    {"MSWC.PermissionChecker", ""},
    {"WScript.Shell", ""},
    {"Microsoft.XMLHTTP", ""},
    {"Scripting.FileSystemObject", "(FSO 文本文件读写)"},
    {"ADODB.Connection", "(ADO 数据对象)"},
    {"SoftArtisans.FileUp", "(SA-FileUp 文件上传)"},
    {"SoftArtisans.FileManager", "(SoftArtisans 文件管理)"},
    {kUploadProgId, "(Mebra 无组件文件上传)"},
    {"Persits.Upload", "(ASPUpload 文件上传)"},
    {"w3.upload", "(Dimac 文件上传)"},
    {"JMail.SmtpMail", "(Dimac JMail 邮件收发)</a>"},
    {"CDONTS.NewMail", "(虚拟 SMTP 发信)"},
    {"Persits.MailSender", "(ASPemail 发信)"},
    {"SMTPsvg.Mailer", "(ASPmail 发信)"},
    {"DkQmail.Qmail", "(dkQmail 发信)"},
    {"Geocel.Mailer", "(Geocel 发信)"},
    {"IISmail.Iismail.1", "(IISmail 发信)"},
    {"SmtpMail.SmtpMail.1", "(SmtpMail 发信)"},
    {"SoftArtisans.ImageGen", "(SA 的图像读写组件)"},
    {"W3Image.Image", "(Dimac 的图像读写组件)"},
}};

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
           return lower(x) == lower(y);
         });
}

std::string FileLayerVersion() {
#ifdef _GLIBCXX_RELEASE
  return "libstdc++ " + std::to_string(_GLIBCXX_RELEASE);
#else
  return "C++ " + std::to_string(__cplusplus);
#endif
}

// What this program has in place of a component, and its version; none
// for the rest.
bool Has(std::string_view progid, std::string* version) {
  std::string v;
  if (SameName(progid, "ADODB.Connection"))
    v = std::string("SQLite ") + sqlite3_libversion();
  else if (SameName(progid, "Scripting.FileSystemObject"))
    v = FileLayerVersion();
  else if (SameName(progid, "JMail.SmtpMail"))
    v = std::string("libcurl ") + curl_version_info(CURLVERSION_NOW)->version;
  else if (SameName(progid, kUploadProgId))
    v = "1.0";
  else
    return false;
  if (version != nullptr) *version = v;
  return true;
}

}  // namespace

Cls_AspCheck::Cls_AspCheck(Page& page) : page_(page) {
  for (size_t i = 0; i < kRows.size(); ++i) {
    theTestObj[i][0] = std::string(kRows[i].progid);
    theTestObj[i][1] = std::string(kRows[i].description);
  }
}

bool Cls_AspCheck::IsObjInstalled(std::string_view strClassString) const { return Has(strClassString, nullptr); }

std::string Cls_AspCheck::getver(std::string_view Classstr) const {
  std::string version;
  Has(Classstr, &version);
  return version;
}

void Cls_AspCheck::GetObjInfo(int startnum, int endnum) {
  page_.Procedure("GetObjInfo", [&] {
    std::string rows;
    for (int i = startnum; i <= endnum; ++i) {
      if (i < 0 || i >= static_cast<int>(theTestObj.size())) throw ScriptError("下标越界");
      const auto& row = theTestObj[static_cast<size_t>(i)];
      rows += "<tr bgcolor=#FFFFFF align=center height=18><TD align=left>&nbsp;" + row[0];
      rows += "<font color=#767676>&nbsp;" + row[1] + "</font></td>";
      if (!IsObjInstalled(row[0]))
        rows += "<td align=left>&nbsp;<font color=#DB0000><b>×</b></font></td>";
      else
        rows += "<td align=left>&nbsp;<font color=green><b>√</b></font> " + HtmlEncode(getver(row[0])) + "</td>";
      rows += "</tr>\r\n";
    }
    if (!rows.empty()) page_.Response.Write(rows);
  });
}

std::string Cls_AspCheck::formatvariables(std::string& text) const {
  text = HtmlEncode(text);
  std::string out;
  for (char c : text) {
    if (c == '\n')
      out += "<br>";
    else
      out += c;
  }
  return out;
}

}  // namespace tarvenix
