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

// The number of notices of each type, approved or not, kept from the rows
// above by triggers on them: the home page and the side column show all
// ten figures on every view, and summing the rows above for them walked
// every row.
const char* const kCreateTypeCounts = R"sql(
CREATE TABLE notice_type_counts (
  leixing INTEGER PRIMARY KEY,
  n       INTEGER NOT NULL
) STRICT;

CREATE TRIGGER notice_counts_insert_type AFTER INSERT ON notice_counts BEGIN
  INSERT INTO notice_type_counts (leixing, n) VALUES (NEW.leixing, NEW.n)
  ON CONFLICT DO UPDATE SET n = n + excluded.n;
END;

CREATE TRIGGER notice_counts_delete_type AFTER DELETE ON notice_counts BEGIN
  UPDATE notice_type_counts SET n = n - OLD.n WHERE leixing = OLD.leixing;
END;

CREATE TRIGGER notice_counts_update_type AFTER UPDATE OF leixing, n ON notice_counts BEGIN
  UPDATE notice_type_counts SET n = n - OLD.n WHERE leixing = OLD.leixing;
  INSERT INTO notice_type_counts (leixing, n) VALUES (NEW.leixing, NEW.n)
  ON CONFLICT DO UPDATE SET n = n + excluded.n;
END;
)sql";

// Version 7: the region search's count (yz, sheng, shi) read each of its
// rows' n from the table; without n in the index SQLite even preferred
// walking every approved row by the key.
const char* const kCoverRegionCounts = R"sql(
DROP INDEX IF EXISTS notice_counts_region;
CREATE INDEX notice_counts_region ON notice_counts (yz, sheng, shi, n);
)sql";

const char* const kFillTypeCounts = R"sql(
INSERT INTO notice_type_counts (leixing, n) SELECT leixing, sum(n) FROM notice_counts GROUP BY leixing;
)sql";

const char* const kFillNoticeCounts = R"sql(
INSERT INTO notice_counts (yz, class1, class2, leixing, sheng, shi, n)
SELECT yz, class1, class2, leixing, sheng, shi, count(*) FROM xinxi
GROUP BY yz, class1, class2, leixing, sheng, shi;
)sql";

}  // namespace tarvenix::schema
