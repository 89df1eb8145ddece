#include "upload/mebra_file2db.h"

#include <vector>

#include "platform/db/recordset.h"
#include "platform/text/script.h"
#include "upload/site_files.h"
#include "upload/upload_failures.h"

namespace tarvenix {

void mebra_File2DB::Execute(Connection& ActiveDBCon, std::string_view sqlStatement, std::string_view FileString,
                            std::string_view FieldString, int64_t oType) {
  if (Trim(FileString).empty()) return;
  UploadOperation("Execute", [&] {
    const std::vector<std::string> paths = Split(FileString, "|");
    const std::vector<std::string> fields = Split(FieldString, "|");
    Recordset rs;
    rs.Open(sqlStatement, ActiveDBCon, adOpenStatic, adLockPessimistic);
    if (oType == 0) rs.AddNew();
    const FileSystem files = SiteFileSystem(host_);
    Files.emplace();
    for (std::size_t i = 0; i < paths.size(); ++i) {
      if (i >= fields.size()) throw ScriptError("fewer field names than files");
      const std::string key = LCase(fields[i]);
      for (const auto& [stored, path] : *Files)
        if (stored == key) throw ScriptError("a field is named twice");
      rs.Set(fields[i], Variant(files.ReadFile(paths[i])));
      Files->emplace_back(key, paths[i]);
    }
    rs.Update();
    rs.Close();
  });
}

std::string mebra_File2DB::File(std::string_view index) const {
  std::string path;
  UploadOperation("File", [&] {
    if (!Files) throw ScriptError("no files have been stored yet");
    const std::string key = LCase(index);
    for (const auto& [stored, stored_path] : *Files)
      if (stored == key) path = stored_path;
  });
  return path;
}

}  // namespace tarvenix
