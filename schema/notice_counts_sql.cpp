// The notice counts the lists show, kept by the database as rows change:
// one row per combination of the columns the lists compare by equality,
// holding how many notices have it. A count under any of those equalities
// is a sum over a few of these rows instead of a walk over the notices.
// The triggers keep it exact for every writer, the pages and any outside
// tool alike; an update that touches none of the six columns (the view
// counter, the pins, the texts) leaves it alone.
//
// A row whose count falls to zero is removed (the delete runs before the
// decrement, so it only matches a row at one), which keeps the table as
// small as the combinations in use. The text columns compare as the
// notice's columns do, without regard to letter case, so a group holds
// every spelling the notices' own comparison would match.
#include "schema/schema_sql.h"

namespace tarvenix::schema {

const char* const kCreateNoticeCounts = R"sql(
CREATE TABLE notice_counts (
  yz      INTEGER NOT NULL,
  class1  INTEGER NOT NULL,
  class2  INTEGER NOT NULL,
  leixing INTEGER NOT NULL,
  sheng   TEXT    NOT NULL COLLATE NOCASE,
  shi     TEXT    NOT NULL COLLATE NOCASE,
  n       INTEGER NOT NULL,
  PRIMARY KEY (yz, class1, class2, leixing, sheng, shi)
) STRICT, WITHOUT ROWID;
-- Holds n, so the counts by type read this index alone.
CREATE INDEX notice_counts_leixing ON notice_counts (leixing, yz, n);
CREATE INDEX notice_counts_class ON notice_counts (class1, class2);
CREATE INDEX notice_counts_region ON notice_counts (yz, sheng, shi);

-- Version 1 kept these two for the counts per type and per sub-category,
-- their only readers; every new notice paid for them.
DROP INDEX xinxi_class2;
DROP INDEX xinxi_leixing;

CREATE TRIGGER xinxi_insert_counts AFTER INSERT ON xinxi BEGIN
  INSERT INTO notice_counts (yz, class1, class2, leixing, sheng, shi, n)
  VALUES (NEW.yz, NEW.class1, NEW.class2, NEW.leixing, NEW.sheng, NEW.shi, 1)
  ON CONFLICT DO UPDATE SET n = n + 1;
END;

CREATE TRIGGER xinxi_delete_counts AFTER DELETE ON xinxi BEGIN
  DELETE FROM notice_counts WHERE n = 1
    AND (yz, class1, class2, leixing, sheng, shi) = (OLD.yz, OLD.class1, OLD.class2, OLD.leixing, OLD.sheng, OLD.shi);
  UPDATE notice_counts SET n = n - 1
    WHERE (yz, class1, class2, leixing, sheng, shi) = (OLD.yz, OLD.class1, OLD.class2, OLD.leixing, OLD.sheng, OLD.shi);
END;

CREATE TRIGGER xinxi_update_counts AFTER UPDATE OF yz, class1, class2, leixing, sheng, shi ON xinxi
WHEN (OLD.yz, OLD.class1, OLD.class2, OLD.leixing, OLD.sheng, OLD.shi)
  IS NOT (NEW.yz, NEW.class1, NEW.class2, NEW.leixing, NEW.sheng, NEW.shi)
BEGIN
  DELETE FROM notice_counts WHERE n = 1
    AND (yz, class1, class2, leixing, sheng, shi) = (OLD.yz, OLD.class1, OLD.class2, OLD.leixing, OLD.sheng, OLD.shi);
  UPDATE notice_counts SET n = n - 1
    WHERE (yz, class1, class2, leixing, sheng, shi) = (OLD.yz, OLD.class1, OLD.class2, OLD.leixing, OLD.sheng, OLD.shi);
  INSERT INTO notice_counts (yz, class1, class2, leixing, sheng, shi, n)
  VALUES (NEW.yz, NEW.class1, NEW.class2, NEW.leixing, NEW.sheng, NEW.shi, 1)
  ON CONFLICT DO UPDATE SET n = n + 1;
END;
)sql";

const char* const kFillNoticeCounts = R"sql(
INSERT INTO notice_counts (yz, class1, class2, leixing, sheng, shi, n)
SELECT yz, class1, class2, leixing, sheng, shi, count(*) FROM xinxi
GROUP BY yz, class1, class2, leixing, sheng, shi;
)sql";

}  // namespace tarvenix::schema
