// One uploaded file part: where its bytes lie in the request body that the
// host page's Data_Mebra holds, and the two ways of storing them.
//
// A record made by the upload object points into that object's body: it can
// be saved while the upload object lives, any number of times.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/db/connection.h"
#include "platform/text/variant.h"

namespace tarvenix {

class UploadPage;

class FileInfo {
 public:
  explicit FileInfo(UploadPage& host) : host_(&host) {}

  std::string FormName;   // the field's name, lower case
  std::string FileName;   // the client's file name after its last backslash
  int64_t FileSize = 0;   // bytes of content
  std::string FileType;   // the part's Content-Type text
  int64_t FileStart = 0;  // offset of the first byte in the body; 0: no file

  // The part's bytes. Throws ScriptError when the body is gone or the fields
  // point outside it.
  std::string_view Bytes() const;

  // Writes the bytes to `FullPath` (within the site root), creating or
  // replacing the file; true when written. False without a word when the
  // path is blank or ends in "/", or the record holds no file (FileStart 0,
  // no FileName); false with a log line when the write fails.
  bool Save2File(std::string_view FullPath) const;

  // Stores the bytes into the field `BlobFieldName` of a new row (oType 0)
  // or of the first row `sqlStatement` selects (any other oType), and sets
  // no other field. Empty when the record holds no file (FileStart 0);
  // otherwise whether the row was written (a failure is logged and leaves
  // the table unchanged).
  Variant Save2DB(Connection& ActiveAdoCon, std::string_view sqlStatement, std::string_view BlobFieldName,
                  int64_t oType) const;

 private:
  UploadPage* host_;  // not owned: the page owns the upload and its records
};

}  // namespace tarvenix
