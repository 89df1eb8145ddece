// Reading the database file's path out of the connection texts the pages
// were written with.
#pragma once

#include <string>
#include <string_view>

namespace tarvenix::db {

// "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=<path>",
// "driver={Microsoft Access Driver (*.mdb)};dbq=<path>" (keys in any case),
// or a bare path. Throws DatabaseError when the text names no file.
std::string DatabasePath(std::string_view connection_text);

}  // namespace tarvenix::db
