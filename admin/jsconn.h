// The connection fragment of the newest-notices script generator (its own
// variables, over the Jet text) and the two text functions its pages carry.
#pragma once

#include <string>
#include <string_view>

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/text/variant.h"

namespace tarvenix {

class Page;

struct JsConnVariables {
  std::string dsnstr1;  // the connection text
  Connection dsnstr;    // the connection
  Recordset Rs;
  std::string db;
};

namespace fragment::admin {

inline constexpr std::string_view kDatabaseSitePathFromAdmin = "../data/#data#.asp";

// Opens the connection and writes a line break.
void jsconn(Page& page, JsConnVariables& vars);
// The text with < > CR LF, blanks and double quotes made HTML; null fails
// (logged under "htmlCode", result "").
std::string htmlCode(Page& page, const Variant& content);
// The text with double quotes as &quot;; null fails (logged under "code").
std::string code(Page& page, const Variant& content);

}  // namespace fragment::admin
}  // namespace tarvenix
