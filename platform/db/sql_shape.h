// What the record set needs to know about the shape of a page's query,
// read with a small scanner that skips string literals, quoted names and
// parenthesised sub-queries.
#pragma once

#include <string>
#include <string_view>

namespace tarvenix::db {

// "SELECT <columns> FROM <table> [WHERE ...] [ORDER BY ...] [LIMIT ...]".
struct SingleTableQuery {
  std::string columns;  // the select list as written
  std::string table;    // the table's name, without brackets or quotes
  std::string rest;     // everything after the table name, as written
};

// True when `sql` is a query over one table whose rows can be changed by
// rowid: no join, alias, DISTINCT, grouping, compound query or parameter in
// the select list.
bool ParseSingleTableQuery(std::string_view sql, SingleTableQuery& out);

// Whether the query has a LIMIT of its own (outside sub-queries).
bool HasOwnLimit(std::string_view sql);

// `sql` without trailing blanks and semicolons, so it can be wrapped.
std::string_view WithoutTrailingSemicolons(std::string_view sql);

// A name in double quotes, for building statements.
std::string QuoteName(std::string_view name);

}  // namespace tarvenix::db
