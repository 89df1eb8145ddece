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

// Versions 2 to 5: what the database keeps for the lists and the keyword search
// as the notices change (tables, indexes and the triggers on xinxi).
extern const char* const kCreateNoticeCounts;
// The number of notices of each type, kept by triggers on notice_counts.
extern const char* const kCreateTypeCounts;
extern const char* const kCreateTitleGrams;
// The number of the title index's rows of each piece and approval, kept
// by triggers on the index.
extern const char* const kCreateGramCounts;
// Removes the title index, its counts and their triggers, when present.
extern const char* const kDropTitleGrams;
// Notes the row a REPLACE is about to remove, for the two above.
extern const char* const kCreateReplacedNotices;
// Its triggers alone, and their removal: a file from before version 4
// has them without the pieces' counts.
extern const char* const kCreateReplacedNoticeTriggers;
extern const char* const kDropReplacedNoticeTriggers;
// Version 6: the indexes (class1, id) and (tj, id) carry what the lists
// they serve show; replaces the narrower ones of version 1.
extern const char* const kWidenListIndexes;
// Version 7: the region index of the notice counts holds the counts.
extern const char* const kCoverRegionCounts;
// Version 8: the mark of the lists' state, drawn anew by triggers on
// xinxi whenever a list's members or their order change.
extern const char* const kCreateListChanges;
// Version 9: the indexes of the lists by category, sub-category, type and
// region carry what those lists and searches show.
extern const char* const kCoverListRows;
// Version 10: the log of the notices' images entering and leaving the
// lists, written by the triggers of version 8 remade.
extern const char* const kCreateListMoves;
// Version 11: the number of the last store of each column counted in
// memory, written with the counts it stored.
extern const char* const kCreateCountStores;
// Fill them from the notices present (the counts from the index), for a
// database of an earlier version.
extern const char* const kFillNoticeCounts;
extern const char* const kFillTypeCounts;
extern const char* const kFillTitleGrams;
extern const char* const kFillGramCounts;

}  // namespace tarvenix::schema
