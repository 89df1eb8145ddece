#include "upload/file_info.h"

#include "platform/db/recordset.h"
#include "platform/text/script.h"
#include "upload/site_files.h"
#include "upload/upload_failures.h"
#include "upload/upload_page.h"

namespace tarvenix {

std::string_view FileInfo::Bytes() const { return host_->Data_Mebra.Read(FileStart, FileSize); }

bool FileInfo::Save2File(std::string_view FullPath) const {
  if (Trim(FullPath).empty() || FileStart == 0 || FileName.empty() || FullPath.back() == '/') return false;
  return UploadOperation("Save2File", [&] { ReplaceFile(SiteFileSystem(*host_), std::string(FullPath), Bytes()); });
}

Variant FileInfo::Save2DB(Connection& ActiveAdoCon, std::string_view sqlStatement, std::string_view BlobFieldName,
                          int64_t oType) const {
  if (FileStart == 0) return Variant();
  // The bytes go from the body straight into the field: no file lies between.
  const bool written = UploadOperation("Save2DB", [&] {
    const std::string_view bytes = Bytes();
    Recordset rs;
    rs.Open(sqlStatement, ActiveAdoCon, adOpenStatic, adLockPessimistic);
    if (oType == 0) rs.AddNew();
    rs.Set(BlobFieldName, Variant(bytes));
    rs.Update();
    rs.Close();
  });
  return Variant(written);
}

}  // namespace tarvenix
