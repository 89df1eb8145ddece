// The upload object: reads a multipart/form-data request body once, when it
// is made, and answers lookups of its text fields and file parts by name
// (names ignore the case of A-Z).
//
// The body is kept in the host page's Data_Mebra for as long as the object
// lives, so the file parts it hands out can be saved; destroying it closes
// that stream. A body it cannot split is logged, and the object keeps the
// fields it had read before.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/db/connection.h"
#include "upload/file_info.h"

namespace tarvenix {

class UploadPage;

// Name -> item, in the order the parts came. Keys are compared exactly; the
// upload object only ever stores lower-case names.
template <class Item>
using UploadDictionary = std::vector<std::pair<std::string, Item>>;

class Mebra_Upload {
 public:
  // Reads and splits the body of `host`'s request. Never fails towards the
  // caller.
  explicit Mebra_Upload(UploadPage& host);
  ~Mebra_Upload();
  Mebra_Upload(const Mebra_Upload&) = delete;
  Mebra_Upload& operator=(const Mebra_Upload&) = delete;

  UploadDictionary<std::string> objForm;
  UploadDictionary<std::shared_ptr<FileInfo>> objFile;

  // The text field's value, "" when the body had no such field.
  std::string Form(std::string_view strForm) const;
  // The stored record itself, or a new empty record (not stored) when the
  // body had no such file part.
  std::shared_ptr<FileInfo> File(std::string_view strFile) const;

  // Writes text fields and file parts into one row: a new one (oType 0) or
  // the first row `sqlStatement` selects. `formFieldnames`/`dbFieldnames`
  // and `Filenames`/`BlobFields` are "|"-separated lists matched position by
  // position; text field names are looked up exactly as given (so only
  // lower-case ones find a value), file names ignoring case. True when the
  // row was written; a failure is logged and writes nothing.
  bool Up2DB(Connection& ActiveAdoCon, std::string_view sqlStatement, std::string_view formFieldnames,
             std::string_view dbFieldnames, std::string_view Filenames, std::string_view BlobFields,
             int64_t oType);

 private:
  UploadPage& host_;
  bool has_body_ = false;
};

}  // namespace tarvenix
