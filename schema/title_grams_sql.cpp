// The title index of the keyword search. A keyword is matched as literal
// text anywhere in a title, which no ordinary index serves, and SQLite's
// own tokenizers do not fit Chinese words of two characters (the trigram
// one needs three). So every title is kept here as the pieces of two
// characters starting at each of its positions: a title of n characters
// gives n - 1 pairs and, at its last position, its last character alone.
// A keyword of two or more characters then has its candidates in the rows
// of one of its pairs; a single character in the rows that start with it.
// The search still tests each candidate's title with the keyword itself,
// so the index only has to hold every title that could match.
//
// The pieces compare without regard to ASCII letter case, as the search's
// LIKE does (Chinese has no case). Each row also holds its notice's
// approval (yz), and notice_gram_counts the number of rows of each piece
// and approval: a keyword of two characters is counted from it alone, and
// the rarest pair of a longer one is found without walking the others. Titles are at most 50 characters (the
// notice table checks it), so a table of the positions 1 to 50 lets a
// trigger cut a title with substr alone (triggers take no recursive WITH).
#include "schema/schema_sql.h"

namespace tarvenix::schema {

const char* const kCreateTitleGrams = R"sql(
CREATE TABLE notice_title_positions (k INTEGER PRIMARY KEY) STRICT;
WITH RECURSIVE p(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM p WHERE k < 50)
INSERT INTO notice_title_positions (k) SELECT k FROM p;

CREATE TABLE notice_title_grams (
  gram TEXT    NOT NULL COLLATE NOCASE,
  id   INTEGER NOT NULL,
  yz   INTEGER NOT NULL,
  PRIMARY KEY (gram, id)
) STRICT, WITHOUT ROWID;

CREATE TRIGGER xinxi_insert_title AFTER INSERT ON xinxi BEGIN
  INSERT INTO notice_title_grams (gram, id, yz)
  SELECT DISTINCT substr(NEW.biaoti, k, 2) COLLATE NOCASE, NEW.id, NEW.yz
  FROM notice_title_positions WHERE k <= length(NEW.biaoti);
END;

CREATE TRIGGER xinxi_delete_title AFTER DELETE ON xinxi BEGIN
  DELETE FROM notice_title_grams WHERE id = OLD.id AND gram IN
    (SELECT substr(OLD.biaoti, k, 2) FROM notice_title_positions WHERE k <= length(OLD.biaoti));
END;

-- A title changed only in letter case keeps its pieces: they compare equal.
CREATE TRIGGER xinxi_update_title AFTER UPDATE OF biaoti, id ON xinxi
WHEN OLD.biaoti IS NOT NEW.biaoti OR OLD.id IS NOT NEW.id
BEGIN
  DELETE FROM notice_title_grams WHERE id = OLD.id AND gram IN
    (SELECT substr(OLD.biaoti, k, 2) FROM notice_title_positions WHERE k <= length(OLD.biaoti));
  INSERT INTO notice_title_grams (gram, id, yz)
  SELECT DISTINCT substr(NEW.biaoti, k, 2) COLLATE NOCASE, NEW.id, NEW.yz
  FROM notice_title_positions WHERE k <= length(NEW.biaoti);
END;

-- Whichever of this and the title's trigger runs first, both leave the
-- pieces of NEW.id with NEW.yz.
CREATE TRIGGER xinxi_update_title_yz AFTER UPDATE OF yz ON xinxi WHEN OLD.yz IS NOT NEW.yz BEGIN
  UPDATE notice_title_grams SET yz = NEW.yz WHERE id = NEW.id AND gram IN
    (SELECT substr(NEW.biaoti, k, 2) FROM notice_title_positions WHERE k <= length(NEW.biaoti));
END;
)sql";

// Kept by the index's own rows, so every way they change counts. A row
// that a REPLACE removes without its delete trigger (recursive triggers
// off) is taken out by the trigger that handles the replaced notice.
const char* const kCreateGramCounts = R"sql(
CREATE TABLE notice_gram_counts (
  gram TEXT    NOT NULL COLLATE NOCASE,
  yz   INTEGER NOT NULL,
  n    INTEGER NOT NULL,
  PRIMARY KEY (gram, yz)
) STRICT, WITHOUT ROWID;

CREATE TRIGGER title_grams_insert_counts AFTER INSERT ON notice_title_grams BEGIN
  INSERT INTO notice_gram_counts (gram, yz, n) VALUES (NEW.gram, NEW.yz, 1)
  ON CONFLICT DO UPDATE SET n = n + 1;
END;

-- A count that falls to zero goes (the delete runs first, so it only
-- matches a count at one), as the notice counts do.
CREATE TRIGGER title_grams_delete_counts AFTER DELETE ON notice_title_grams BEGIN
  DELETE FROM notice_gram_counts WHERE gram = OLD.gram AND yz = OLD.yz AND n = 1;
  UPDATE notice_gram_counts SET n = n - 1 WHERE gram = OLD.gram AND yz = OLD.yz;
END;

CREATE TRIGGER title_grams_update_counts AFTER UPDATE OF gram, yz ON notice_title_grams
WHEN OLD.gram IS NOT NEW.gram OR OLD.yz IS NOT NEW.yz
BEGIN
  DELETE FROM notice_gram_counts WHERE gram = OLD.gram AND yz = OLD.yz AND n = 1;
  UPDATE notice_gram_counts SET n = n - 1 WHERE gram = OLD.gram AND yz = OLD.yz;
  INSERT INTO notice_gram_counts (gram, yz, n) VALUES (NEW.gram, NEW.yz, 1)
  ON CONFLICT DO UPDATE SET n = n + 1;
END;
)sql";

// An index from before version 4 is made again: version 2 held no
// approval, version 3 no counts.
const char* const kDropTitleGrams = R"sql(
DROP TRIGGER IF EXISTS title_grams_insert_counts;
DROP TRIGGER IF EXISTS title_grams_delete_counts;
DROP TRIGGER IF EXISTS title_grams_update_counts;
DROP TABLE IF EXISTS notice_gram_counts;
DROP TRIGGER IF EXISTS xinxi_insert_title;
DROP TRIGGER IF EXISTS xinxi_delete_title;
DROP TRIGGER IF EXISTS xinxi_update_title;
DROP TRIGGER IF EXISTS xinxi_update_title_yz;
DROP TABLE IF EXISTS notice_title_grams;
DROP TABLE IF EXISTS notice_title_positions;
)sql";

// Sorted, so the index is written in order rather than page by page at random.
const char* const kFillTitleGrams = R"sql(
INSERT INTO notice_title_grams (gram, id, yz)
SELECT DISTINCT substr(biaoti, k, 2) COLLATE NOCASE, id, yz
FROM xinxi, notice_title_positions WHERE k <= length(biaoti)
ORDER BY 1, 2;
)sql";

const char* const kFillGramCounts = R"sql(
INSERT INTO notice_gram_counts (gram, yz, n)
SELECT gram, yz, count(*) FROM notice_title_grams GROUP BY gram, yz ORDER BY 1, 2;
)sql";

}  // namespace tarvenix::schema
