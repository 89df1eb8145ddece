// Which store of the counts kept in memory (a notice's views, an
// advertisement's views and clicks) the file holds: each store writes its
// rows and raises its column's number here in one transaction. A reader
// that reads a count together with this number knows which of the views
// still in memory its snapshot holds already, and adds the others, so it
// never waits for a store to commit. No row yet: no store has written.
#include "schema/schema_sql.h"

namespace tarvenix::schema {

const char* const kCreateCountStores = R"sql(
CREATE TABLE count_stores (
  counts TEXT    NOT NULL PRIMARY KEY COLLATE NOCASE,
  store  INTEGER NOT NULL
) STRICT;
)sql";

}  // namespace tarvenix::schema
