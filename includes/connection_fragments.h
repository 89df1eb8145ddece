// The connection fragments that open a page's database at the start of its
// body, and the closedb procedure that closes it.
//
//   conn    page connection (Jet text), then the request guard
//   conn1   page connection (ODBC text, path in dbpath), then the guard
//   upconn  page connection only (the picture uploads)
//   mdb     names the database file in `mdb`, opens nothing
#pragma once

#include <string_view>

namespace tarvenix {

class Page;
class Connection;

// The database file as the pages at the site root name it.
inline constexpr std::string_view kDatabaseSitePath = "data/#data#.asp";
inline constexpr std::string_view kJetConnectionText = "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=";
inline constexpr std::string_view kOdbcConnectionText = "driver={Microsoft Access Driver (*.mdb)};dbq=";
// The whole answer of a guarded page whose database cannot be opened.
inline constexpr std::string_view kConnectionFailedText = "数据库连接出错，请检查连接字串。";

// Opens `connection` with `text`; false (nothing logged) when it cannot.
bool TryOpen(Connection& connection, std::string_view text);
// The same for Connection::OpenBeside.
bool TryOpenBeside(Connection& connection, const Connection& opened);

namespace fragment {

void conn(Page& page);
void conn1(Page& page);
void upconn(Page& page);
void mdb(Page& page);
// The procedure closedb: closes `conn` and empties it. Closing a connection
// that is not open is logged under "closedb" and the caller goes on.
void closedb(Page& page);

}  // namespace fragment
}  // namespace tarvenix
