// The shape of a database: everything its schema says, written out in one
// text (objects, columns with types and defaults, keys, indexes with their
// columns, triggers, views, the text encoding), so that two databases have
// the same schema exactly when their shapes are equal. A file is put in
// the place of the site's database only when its shape is the program's
// own: a table with other columns would leave every page empty, a trigger
// or view of its own would run inside the site.
#pragma once

#include <string>

struct sqlite3;

namespace tarvenix {

// The shape of the main database of `db`. Blanks and comments in the
// statements kept in the schema do not count. Throws DatabaseError.
std::string SchemaShape(sqlite3* db);

// The shape of a new database of this program's schema version (made
// once, in memory).
const std::string& SiteSchemaShape();

}  // namespace tarvenix
