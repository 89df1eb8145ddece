// Values between the pages' variants and SQLite's statements.
#pragma once

#include "platform/text/variant.h"

struct sqlite3_stmt;

namespace tarvenix {

// Binds one value to a statement parameter (1-based): empty and null as
// NULL, numbers as numbers, dates as their canonical text, yes/no as 1/0.
void BindVariant(sqlite3_stmt* stmt, int index, const Variant& value);
// Reads one column of the current row as a variant.
Variant ColumnVariant(sqlite3_stmt* stmt, int column);

}  // namespace tarvenix
