// Stores several files of the site into the fields of one table row in one
// call, and remembers which file went into which field.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/db/connection.h"
#include "upload/mebra_upload.h"

namespace tarvenix {

class Page;

class mebra_File2DB {
 public:
  explicit mebra_File2DB(Page& host) : host_(host) {}

  // Field name (lower case) -> path of the file stored into it, in the order
  // of storing. Unset until the first Execute with files to store; each such
  // Execute starts it anew.
  std::optional<UploadDictionary<std::string>> Files;

  // `FileString` and `FieldString` are "|"-separated lists of paths (within
  // the site root) and field names, position by position. Writes a new row
  // (oType 0) or the first row `sqlStatement` selects; a blank FileString
  // does nothing. A failure is logged and writes no row.
  void Execute(Connection& ActiveDBCon, std::string_view sqlStatement, std::string_view FileString,
               std::string_view FieldString, int64_t oType);
  // The path stored into field `index` (any case), "" when none.
  std::string File(std::string_view index) const;

 private:
  Page& host_;
};

}  // namespace tarvenix
