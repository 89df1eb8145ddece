#include "upload/mebra_download.h"

#include <string>

#include "platform/db/recordset.h"
#include "platform/text/script.h"
#include "runtime/page.h"
#include "upload/download_name.h"
#include "upload/site_files.h"
#include "upload/upload_failures.h"

namespace tarvenix {

void mebra_DownLoad::DownLoadFromFile(std::string_view FilePath, std::string_view FileName) {
  if (Trim(FilePath).empty() || FilePath.back() == '\\') return;
  UploadOperation("DownLoadFromFile", [&] {
    const std::string content = SiteFileSystem(host_).ReadFile(std::string(FilePath));
    Send(content, FileName);
  });
}

void mebra_DownLoad::DownLoadFromDB(Connection& ActiveDBCon, std::string_view sqlStatement,
                                    std::string_view FileName) {
  UploadOperation("DownLoadFromDB", [&] {
    Recordset rs;
    rs.Open(sqlStatement, ActiveDBCon, adOpenKeyset, adLockReadOnly);
    const std::string content = rs(0).Text();
    Send(content, FileName);
    rs.Close();
  });
}

void mebra_DownLoad::Send(std::string_view content, std::string_view FileName) {
  Response& response = host_.Response;
  response.Clear();
  response.AddHeader("Content-Disposition", "attachment;filename=" + DownloadFileName(FileName));
  response.AddHeader("Content-Length", std::to_string(content.size()));
  response.CharSet("UTF-8");
  response.ContentType("Application/Octet-Stream");
  response.BinaryWrite(content);
  response.Flush();
}

}  // namespace tarvenix
