// The two fragments every administration page begins with, as functions over
// the page:
//
//   fragment::admin::conn(*this);     // db, connstr, conn (open)
//   fragment::admin::cookies(*this);  // a valid administrator login, or the
//                                     // redirect to login.asp and the end
//
// Pages that carry admin::conn close it with fragment::admin::closedb. The
// advertising module's pages run the same check with their own target:
// fragment::admin::cookies(*this, "../login.asp").
#pragma once

#include <string>
#include <string_view>

#include "includes/admin_login_state.h"
#include "includes/request_origin.h"

namespace tarvenix {

class Page;

namespace fragment::admin {

// The database file as the administration folder names it.
inline constexpr std::string_view kAdminDatabasePath = "../data/#data#.asp";

// Opens the page's connection over the ODBC text. A database that cannot be
// opened fails the including body (logged, nothing written).
void conn(Page& page);
// Closes `conn` and empties it; a connection that is not open is logged
// under "closedb" and the caller goes on.
void closedb(Page& page);
// What an administration page answers when a write of its body is not
// stored (the disk refused it, or its turn did not come in time).
inline constexpr std::string_view kNotStoredAnswer =
    "<script language=JavaScript>alert('系统忙，操作没有完成，请稍后再试！');history.back()</script>";

// The administrator login check (AdminLoginStateValid): passes silently, or
// redirects to `login_page` and ends the page. Once passed, a write of the
// page that is not stored is answered with kNotStoredAnswer
// (Page::AnswerWhenNotStored).
void cookies(Page& page, std::string_view login_page = "login.asp");

// The question a one-click delete of the administration asks before it
// goes on (a slip of the mouse must not lose a row), as a script test and
// as the attribute of a delete link.
inline constexpr std::string_view kConfirmDelete = "confirm('确定要删除吗？')";
inline constexpr std::string_view kConfirmDeleteAttribute = " onclick=\"return confirm('确定要删除吗？')\"";

// The refusal of a change that no page of the area sent
// (IsCrossSiteAdminRequest), as the pages' message lines write it
// ("<li>…"). It is no failure of the site: nothing is logged.
inline std::string ForeignRequestLine() { return "<li>" + std::string(kForeignAdminRequestRefused); }

}  // namespace fragment::admin
}  // namespace tarvenix
