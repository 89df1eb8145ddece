// A REPLACE that gives a notice the id of another removes that other row
// without running the delete triggers (unless the connection turned
// recursive triggers on), which would leave it in the notice counts and
// the title index. So just before a row takes an id, the row holding that
// id is noted here; once the new row stands in its place, the noted row is
// taken out of both. When the write does not replace anything (an INSERT
// OR IGNORE or an upsert on a taken id), the note stays until the next
// write on that id renews it, and is never taken out: only an insert, or a
// change of id, that has put a row where the noted one stood does that.
// When the delete triggers did run (recursive triggers), they drop the note
// and nothing is taken out twice.
//
// The note's removal is written so that it does not matter whether it runs
// before or after the counting triggers of the new row.
#include <string>
#include <string_view>

#include "schema/schema_sql.h"

namespace tarvenix::schema {
namespace {

constexpr std::string_view kTable = R"sql(
CREATE TABLE notice_replaced (
  id      INTEGER PRIMARY KEY,
  yz      INTEGER NOT NULL,
  class1  INTEGER NOT NULL,
  class2  INTEGER NOT NULL,
  leixing INTEGER NOT NULL,
  sheng   TEXT    NOT NULL COLLATE NOCASE,
  shi     TEXT    NOT NULL COLLATE NOCASE,
  biaoti  TEXT    NOT NULL COLLATE NOCASE
) STRICT;
)sql";

constexpr std::string_view kNoting = R"sql(
CREATE TRIGGER xinxi_insert_notes_replaced BEFORE INSERT ON xinxi BEGIN
  DELETE FROM notice_replaced WHERE id = NEW.id;
  INSERT INTO notice_replaced (id, yz, class1, class2, leixing, sheng, shi, biaoti)
  SELECT id, yz, class1, class2, leixing, sheng, shi, biaoti FROM xinxi WHERE id = NEW.id;
END;

CREATE TRIGGER xinxi_update_notes_replaced BEFORE UPDATE OF id ON xinxi WHEN NEW.id IS NOT OLD.id BEGIN
  DELETE FROM notice_replaced WHERE id = NEW.id;
  INSERT INTO notice_replaced (id, yz, class1, class2, leixing, sheng, shi, biaoti)
  SELECT id, yz, class1, class2, leixing, sheng, shi, biaoti FROM xinxi WHERE id = NEW.id;
END;
)sql";

// What an insert, or a change of id, that put a row where the noted one
// stood does: the noted row taken out of the kept tables.
constexpr std::string_view kTakingOut = R"sql(
BEGIN
  DELETE FROM notice_counts WHERE n = 1 AND (yz, class1, class2, leixing, sheng, shi) IN
    (SELECT yz, class1, class2, leixing, sheng, shi FROM notice_replaced WHERE id = NEW.id);
  UPDATE notice_counts SET n = n - 1 WHERE (yz, class1, class2, leixing, sheng, shi) IN
    (SELECT yz, class1, class2, leixing, sheng, shi FROM notice_replaced WHERE id = NEW.id);
  DELETE FROM notice_title_grams WHERE id = NEW.id
    AND gram IN (SELECT substr(r.biaoti, k, 2) FROM notice_replaced r, notice_title_positions
                 WHERE r.id = NEW.id AND k <= length(r.biaoti))
    AND gram NOT IN (SELECT substr(NEW.biaoti, k, 2) FROM notice_title_positions WHERE k <= length(NEW.biaoti));
  -- The pieces both titles hold: the new row's replace the old row's
  -- without the delete trigger, so the old ones are uncounted here.
  DELETE FROM notice_gram_counts WHERE n = 1
    AND yz = (SELECT yz FROM notice_replaced WHERE id = NEW.id)
    AND gram IN (SELECT substr(r.biaoti, k, 2) FROM notice_replaced r, notice_title_positions
                 WHERE r.id = NEW.id AND k <= length(r.biaoti))
    AND gram IN (SELECT substr(NEW.biaoti, k, 2) FROM notice_title_positions WHERE k <= length(NEW.biaoti));
  UPDATE notice_gram_counts SET n = n - 1
  WHERE yz = (SELECT yz FROM notice_replaced WHERE id = NEW.id)
    AND gram IN (SELECT substr(r.biaoti, k, 2) FROM notice_replaced r, notice_title_positions
                 WHERE r.id = NEW.id AND k <= length(r.biaoti))
    AND gram IN (SELECT substr(NEW.biaoti, k, 2) FROM notice_title_positions WHERE k <= length(NEW.biaoti));
  DELETE FROM notice_replaced WHERE id = NEW.id;
END;
)sql";

constexpr std::string_view kForgetting = R"sql(
CREATE TRIGGER xinxi_delete_forgets_replaced AFTER DELETE ON xinxi BEGIN
  DELETE FROM notice_replaced WHERE id = OLD.id;
END;
)sql";

std::string Triggers() {
  std::string s(kNoting);
  s += "\nCREATE TRIGGER xinxi_insert_drops_replaced AFTER INSERT ON xinxi\n"
       "WHEN EXISTS (SELECT 1 FROM notice_replaced WHERE id = NEW.id)";
  s += kTakingOut;
  s += "\nCREATE TRIGGER xinxi_update_drops_replaced AFTER UPDATE OF id ON xinxi\n"
       "WHEN NEW.id IS NOT OLD.id AND EXISTS (SELECT 1 FROM notice_replaced WHERE id = NEW.id)";
  s += kTakingOut;
  s += kForgetting;
  return s;
}

const std::string kTriggerScript = Triggers();
const std::string kTableAndTriggerScript = std::string(kTable) + kTriggerScript;

}  // namespace

const char* const kCreateReplacedNotices = kTableAndTriggerScript.c_str();
const char* const kCreateReplacedNoticeTriggers = kTriggerScript.c_str();

const char* const kDropReplacedNoticeTriggers = R"sql(
DROP TRIGGER IF EXISTS xinxi_insert_notes_replaced;
DROP TRIGGER IF EXISTS xinxi_update_notes_replaced;
DROP TRIGGER IF EXISTS xinxi_insert_drops_replaced;
DROP TRIGGER IF EXISTS xinxi_update_drops_replaced;
DROP TRIGGER IF EXISTS xinxi_delete_forgets_replaced;
)sql";

}  // namespace tarvenix::schema
