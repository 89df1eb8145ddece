// The site database's schema and start rows, as SQL scripts.
#pragma once

namespace tarvenix::schema {

// Every table and index, version 1 of the schema.
extern const char* const kCreateTables;
// The rows a fresh site starts with, except the first administrator, whose
// password hash is bound at run time.
extern const char* const kStartRows;
// Inserts the first administrator: ?1 is the password hash.
extern const char* const kInsertFirstAdmin;

}  // namespace tarvenix::schema
