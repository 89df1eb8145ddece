// The database file mapped once for the whole process, for every handle on
// it. SQLite maps the file per handle and, whenever another handle or
// process has committed, unmaps the whole mapping at the next read and maps
// it again: on a file of a gigabyte written to several times a second, each
// handle then tears down and faults in its pages over and over, and every
// unmapping stops the page faults of all the process's threads while it
// runs. Here the handles share one mapping that outlives commits; each
// handle reads through it only as far as the file reached when it last
// looked (the file only grows under a reader; where it was cut, SQLite
// reads past the mapping no further than its own mapping would have let it).
#pragma once

namespace tarvenix::db {

// The name of the file system layer to open handles with (sqlite3_open_v2's
// last argument); registered on first use.
const char* SharedMapVfs();

}  // namespace tarvenix::db
