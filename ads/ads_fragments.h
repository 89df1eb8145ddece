// The three fragments the advertising module's pages begin with, as
// functions over the page:
//
//   fragment::ads::cookies(*this);  // administration pages: a valid
//                                   // administrator login, or the redirect
//                                   // to ../admin/login.asp and the end
//   fragment::ads::conn(*this);     // DBName, connstr, conn (open), then
//                                   // the module's request guard SqlIn
//
// A database that cannot be opened fails the including body: logged, and
// the answer is what was written before (normally nothing).
#pragma once

#include <string_view>

namespace tarvenix {

class Page;

namespace fragment::ads {

// The database file as the module's folder names it, and as its guard does.
inline constexpr std::string_view kDBName = "../data/#Data#.asp";
inline constexpr std::string_view kGuardDatabasePath = "../data/#data#.asp";
// Where a request without an administrator login is sent.
inline constexpr std::string_view kAdminLoginPage = "../admin/login.asp";

void cookies(Page& page);
void conn(Page& page);
void SqlIn(Page& page);

}  // namespace fragment::ads
}  // namespace tarvenix
