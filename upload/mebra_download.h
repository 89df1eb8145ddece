// Sends a file of the site, or the content of a stored field, to the
// browser as a download.
#pragma once

#include <string_view>

#include "platform/db/connection.h"

namespace tarvenix {

class Page;

class mebra_DownLoad {
 public:
  explicit mebra_DownLoad(Page& host) : host_(host) {}

  // The file at `FilePath` (within the site root) becomes the whole answer,
  // offered under `FileName`. Nothing happens for a blank path or one ending
  // in "\"; a file that cannot be read is logged and leaves the answer alone.
  // The caller ends the response.
  void DownLoadFromFile(std::string_view FilePath, std::string_view FileName);
  // The same with the first column of the first row `sqlStatement` selects.
  void DownLoadFromDB(Connection& ActiveDBCon, std::string_view sqlStatement, std::string_view FileName);

 private:
  void Send(std::string_view content, std::string_view FileName);

  Page& host_;
};

}  // namespace tarvenix
