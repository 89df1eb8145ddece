// A mark of the lists' state, kept by the database: one row whose value is
// drawn anew whenever a notice enters or leaves a list, or moves in one
// (an insert, a delete, a change of id, approval, category, sub-category,
// type, region or title). What is made from a list's order (the positions
// of its pages) holds while the mark is the same; an update of anything
// else (the view counter, the pins, the texts a row shows) leaves it.
//
// Drawn at random rather than counted up: a file restored from a copy and
// written again must not come back to a value it had with other rows.
#include "schema/schema_sql.h"

namespace tarvenix::schema {

const char* const kCreateListChanges = R"sql(
CREATE TABLE notice_list_changes (
  only INTEGER PRIMARY KEY CHECK (only = 1),
  mark INTEGER NOT NULL
) STRICT;
INSERT INTO notice_list_changes (only, mark) VALUES (1, random());

CREATE TRIGGER xinxi_insert_list_changes AFTER INSERT ON xinxi BEGIN
  UPDATE notice_list_changes SET mark = random();
END;

CREATE TRIGGER xinxi_delete_list_changes AFTER DELETE ON xinxi BEGIN
  UPDATE notice_list_changes SET mark = random();
END;

CREATE TRIGGER xinxi_update_list_changes AFTER UPDATE OF id, yz, class1, class2, leixing, sheng, shi, biaoti ON xinxi
WHEN (OLD.id, OLD.yz, OLD.class1, OLD.class2, OLD.leixing, OLD.sheng, OLD.shi, OLD.biaoti)
  IS NOT (NEW.id, NEW.yz, NEW.class1, NEW.class2, NEW.leixing, NEW.sheng, NEW.shi, NEW.biaoti)
BEGIN
  UPDATE notice_list_changes SET mark = random();
END;
)sql";

}  // namespace tarvenix::schema
