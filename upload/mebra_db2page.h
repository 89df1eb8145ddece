// Sends the content of a stored field to the browser as an image.
#pragma once

#include <string_view>

#include "platform/db/connection.h"

namespace tarvenix {

class Page;

class mebra_DB2Page {
 public:
  explicit mebra_DB2Page(Page& host) : host_(host) {}

  // The first column of the first row `sqlStatement` selects becomes the
  // whole answer so far, as "image/*". The caller ends the response. A
  // statement that selects no row is logged and leaves the answer alone.
  void Show(Connection& ActiveDBCon, std::string_view sqlStatement);

 private:
  Page& host_;
};

}  // namespace tarvenix
