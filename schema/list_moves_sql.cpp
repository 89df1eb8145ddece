// What each change of the lists was, for those who keep positions in the
// lists: one row for every notice image that left a list's rows (the row as
// it was before a delete or a change of its list columns) or entered them
// (the row as it is after an insert or such a change), in the order of the
// changes. A reader that knew a list at one row of this log reads the rows
// since and tests each image against the list's conditions: only the
// images of its own rows move its pages. Each row carries a mark drawn at
// random, so a reader can tell that the row it last saw is still the one
// it saw (not trimmed, not another file's).
//
// The columns are declared as the notices' own, so an image meets a
// condition exactly when the row did. A REPLACE that removes a notice
// without its delete trigger leaves a row whose images are unknown
// (`entering` NULL): every list is then read again. The log keeps its
// last 4096 rows.
#include "schema/schema_sql.h"

namespace tarvenix::schema {

const char* const kCreateListMoves = R"sql(
CREATE TABLE notice_list_moves (
  seq      INTEGER PRIMARY KEY,
  mark     INTEGER NOT NULL,
  entering INTEGER,
  id       INTEGER,
  yz       INTEGER,
  class1   INTEGER,
  class2   INTEGER,
  leixing  INTEGER,
  sheng    TEXT COLLATE NOCASE,
  shi      TEXT COLLATE NOCASE,
  biaoti   TEXT COLLATE NOCASE
) STRICT;
INSERT INTO notice_list_moves (seq, mark, entering) VALUES (1, random(), NULL);

CREATE TRIGGER notice_list_moves_trim AFTER INSERT ON notice_list_moves BEGIN
  DELETE FROM notice_list_moves WHERE seq <= NEW.seq - 4096;
END;

DROP TRIGGER xinxi_insert_list_changes;
DROP TRIGGER xinxi_delete_list_changes;
DROP TRIGGER xinxi_update_list_changes;

CREATE TRIGGER xinxi_insert_list_changes AFTER INSERT ON xinxi BEGIN
  UPDATE notice_list_changes SET mark = random();
  INSERT INTO notice_list_moves (mark, entering, id, yz, class1, class2, leixing, sheng, shi, biaoti)
  VALUES (random(), 1, NEW.id, NEW.yz, NEW.class1, NEW.class2, NEW.leixing, NEW.sheng, NEW.shi, NEW.biaoti);
END;

CREATE TRIGGER xinxi_delete_list_changes AFTER DELETE ON xinxi BEGIN
  UPDATE notice_list_changes SET mark = random();
  INSERT INTO notice_list_moves (mark, entering, id, yz, class1, class2, leixing, sheng, shi, biaoti)
  VALUES (random(), 0, OLD.id, OLD.yz, OLD.class1, OLD.class2, OLD.leixing, OLD.sheng, OLD.shi, OLD.biaoti);
END;

CREATE TRIGGER xinxi_update_list_changes AFTER UPDATE OF id, yz, class1, class2, leixing, sheng, shi, biaoti ON xinxi
WHEN (OLD.id, OLD.yz, OLD.class1, OLD.class2, OLD.leixing, OLD.sheng, OLD.shi, OLD.biaoti)
  IS NOT (NEW.id, NEW.yz, NEW.class1, NEW.class2, NEW.leixing, NEW.sheng, NEW.shi, NEW.biaoti)
BEGIN
  UPDATE notice_list_changes SET mark = random();
  INSERT INTO notice_list_moves (mark, entering, id, yz, class1, class2, leixing, sheng, shi, biaoti)
  VALUES (random(), 0, OLD.id, OLD.yz, OLD.class1, OLD.class2, OLD.leixing, OLD.sheng, OLD.shi, OLD.biaoti);
  INSERT INTO notice_list_moves (mark, entering, id, yz, class1, class2, leixing, sheng, shi, biaoti)
  VALUES (random(), 1, NEW.id, NEW.yz, NEW.class1, NEW.class2, NEW.leixing, NEW.sheng, NEW.shi, NEW.biaoti);
END;

CREATE TRIGGER xinxi_insert_replaces_list_row BEFORE INSERT ON xinxi
WHEN EXISTS (SELECT 1 FROM xinxi WHERE id = NEW.id) BEGIN
  INSERT INTO notice_list_moves (mark, entering) VALUES (random(), NULL);
END;

CREATE TRIGGER xinxi_update_replaces_list_row BEFORE UPDATE OF id ON xinxi
WHEN NEW.id IS NOT OLD.id AND EXISTS (SELECT 1 FROM xinxi WHERE id = NEW.id) BEGIN
  INSERT INTO notice_list_moves (mark, entering) VALUES (random(), NULL);
END;
)sql";

}  // namespace tarvenix::schema
