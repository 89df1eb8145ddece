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

// Versions 2 and 3: what the database keeps for the lists and the keyword search
// as the notices change (tables, indexes and the triggers on xinxi).
extern const char* const kCreateNoticeCounts;
extern const char* const kCreateTitleGrams;
// Removes the title index and its triggers, when present.
extern const char* const kDropTitleGrams;
// Notes the row a REPLACE is about to remove, for the two above.
extern const char* const kCreateReplacedNotices;
// Fill the two from the notices present, for a database of an earlier version.
extern const char* const kFillNoticeCounts;
extern const char* const kFillTitleGrams;

}  // namespace tarvenix::schema
