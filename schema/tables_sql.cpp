// Every table is STRICT, so a value its column cannot hold fails the write
// (a number column refuses "abc", "1.5" and ""). Every text column compares
// without regard to letter case. Date-time columns hold local time as
// "YYYY-MM-DD HH:MM:SS" exactly; the check compares the value with its own
// canonical rendering. The "+0 seconds" makes SQLite go through the day
// number, so a day that does not exist ("2024-02-30") renders as another
// and fails; IS makes a non-date (rendered NULL) fail instead of passing
// as unknown.
#include "schema/schema_sql.h"

namespace tarvenix::schema {

// The tables as version 1 had them. Only CreateSiteSchema runs this script, and an upgrade does
// not, so a change made here alone reaches new databases but not existing ones, and their shapes
// drift apart. Later changes go into scripts that both paths run, as with xinxi_class1, xinxi_tj
// and four xinxi_yz indexes, which are dropped and made again under the same names. The limit of
// 50 on xinxi.biaoti must match the positions in notice_title_positions, or the end of a longer
// title would go unindexed. The date checks let NULL through where the column allows it, as in
// user.zcdata, because NULL IS NULL holds.
const char* const kCreateTables = R"sql(
CREATE TABLE [user] (
  id       INTEGER PRIMARY KEY AUTOINCREMENT,
  username TEXT    NOT NULL COLLATE NOCASE,
  password TEXT    NOT NULL COLLATE NOCASE,
  name     TEXT    COLLATE NOCASE,
  email    TEXT    COLLATE NOCASE,
  idcard   TEXT    COLLATE NOCASE,
  Sex      INTEGER,
  dianhua  TEXT    COLLATE NOCASE,
  youbian  TEXT    COLLATE NOCASE,
  dizhi    TEXT    COLLATE NOCASE,
  qq       TEXT    COLLATE NOCASE,
  zcdata   TEXT    COLLATE NOCASE CHECK (zcdata IS strftime('%Y-%m-%d %H:%M:%S', zcdata, '+0 seconds')),
  dlcs     INTEGER NOT NULL DEFAULT 0,
  jf       INTEGER NOT NULL DEFAULT 0,
  hb       INTEGER NOT NULL DEFAULT 0,
  a        INTEGER NOT NULL DEFAULT 0,
  b        INTEGER NOT NULL DEFAULT 0,
  c        INTEGER NOT NULL DEFAULT 0,
  d        INTEGER NOT NULL DEFAULT 0,
  sdname   TEXT    COLLATE NOCASE,
  sdjj     TEXT    COLLATE NOCASE,
  vip      INTEGER NOT NULL DEFAULT 0
) STRICT;
CREATE UNIQUE INDEX user_username ON [user] (username COLLATE NOCASE);
CREATE INDEX user_email ON [user] (email);
CREATE INDEX user_shops ON [user] (id) WHERE sdname IS NOT NULL AND sdname <> '';

CREATE TABLE xinxi (
  id      INTEGER PRIMARY KEY AUTOINCREMENT,
  username TEXT   NOT NULL COLLATE NOCASE,
  class1  INTEGER NOT NULL,
  class2  INTEGER NOT NULL,
  biaoti  TEXT    NOT NULL COLLATE NOCASE CHECK (length(biaoti) <= 50),
  leixing INTEGER NOT NULL,
  jiage   REAL    NOT NULL,
  sheng   TEXT    NOT NULL COLLATE NOCASE CHECK (length(sheng) <= 10),
  shi     TEXT    NOT NULL COLLATE NOCASE CHECK (length(shi) <= 10),
  dizhi   TEXT    NOT NULL COLLATE NOCASE DEFAULT '' CHECK (length(dizhi) <= 30),
  qq      TEXT    NOT NULL COLLATE NOCASE DEFAULT '' CHECK (length(qq) <= 40),
  memo    TEXT    NOT NULL COLLATE NOCASE,
  name    TEXT    NOT NULL COLLATE NOCASE CHECK (length(name) <= 15),
  email   TEXT    NOT NULL COLLATE NOCASE CHECK (length(email) <= 40),
  dianhua TEXT    NOT NULL COLLATE NOCASE CHECK (length(dianhua) <= 40),
  a       TEXT    NOT NULL COLLATE NOCASE DEFAULT '0' CHECK (length(a) <= 6),
  b       INTEGER NOT NULL DEFAULT 0 CHECK (b >= 0),
  c       INTEGER NOT NULL DEFAULT 0,
  yz      INTEGER NOT NULL DEFAULT 0,
  fbsj    TEXT    NOT NULL COLLATE NOCASE CHECK (fbsj IS strftime('%Y-%m-%d %H:%M:%S', fbsj, '+0 seconds')),
  dqsj    TEXT    NOT NULL COLLATE NOCASE CHECK (dqsj IS strftime('%Y-%m-%d %H:%M:%S', dqsj, '+0 seconds')),
  ip      TEXT    NOT NULL COLLATE NOCASE DEFAULT '',
  llcs    INTEGER NOT NULL DEFAULT 0,
  hfcs    INTEGER NOT NULL DEFAULT 0,
  tj      TEXT    NOT NULL COLLATE NOCASE DEFAULT '' CHECK (length(tj) <= 4),
  tupian  TEXT    NOT NULL COLLATE NOCASE DEFAULT '0' CHECK (length(tupian) <= 18),
  zt      INTEGER NOT NULL DEFAULT 0,
  rz      INTEGER NOT NULL DEFAULT 0,
  diqu    TEXT    NOT NULL COLLATE NOCASE DEFAULT '' CHECK (length(diqu) <= 10)
) STRICT;
CREATE INDEX xinxi_yz_class1 ON xinxi (yz, class1, id);
CREATE INDEX xinxi_yz_class2 ON xinxi (yz, class2, id);
CREATE INDEX xinxi_yz_leixing ON xinxi (yz, leixing, id);
CREATE INDEX xinxi_yz_region ON xinxi (yz, sheng, shi, id);
CREATE INDEX xinxi_yz_title ON xinxi (yz, id, biaoti);
CREATE INDEX xinxi_yz_b ON xinxi (yz, b, id);
CREATE INDEX xinxi_b ON xinxi (b, id);
CREATE INDEX xinxi_class1 ON xinxi (class1, id);
CREATE INDEX xinxi_class2 ON xinxi (class2);
CREATE INDEX xinxi_leixing ON xinxi (leixing);
CREATE INDEX xinxi_username ON xinxi (username, fbsj);
CREATE INDEX xinxi_tj ON xinxi (tj, id);
CREATE INDEX xinxi_yz_fbsj ON xinxi (yz, fbsj);
CREATE INDEX xinxi_fbsj ON xinxi (fbsj);
CREATE INDEX xinxi_rz ON xinxi (rz) WHERE rz = 1;

CREATE TABLE hf (
  id      INTEGER PRIMARY KEY AUTOINCREMENT,
  xxid    TEXT NOT NULL COLLATE NOCASE,
  username TEXT NOT NULL COLLATE NOCASE,
  neirong TEXT NOT NULL COLLATE NOCASE,
  hfsj    TEXT NOT NULL COLLATE NOCASE DEFAULT (datetime('now', 'localtime'))
          CHECK (hfsj IS strftime('%Y-%m-%d %H:%M:%S', hfsj, '+0 seconds'))
) STRICT;
CREATE INDEX hf_xxid ON hf (xxid, id);
CREATE INDEX hf_username ON hf (username);

CREATE TABLE shoucang (
  id       INTEGER PRIMARY KEY AUTOINCREMENT,
  username TEXT NOT NULL COLLATE NOCASE,
  scid     TEXT NOT NULL COLLATE NOCASE,
  scsj     TEXT NOT NULL COLLATE NOCASE DEFAULT (datetime('now', 'localtime'))
           CHECK (scsj IS strftime('%Y-%m-%d %H:%M:%S', scsj, '+0 seconds'))
) STRICT;
CREATE UNIQUE INDEX shoucang_pair ON shoucang (username COLLATE NOCASE, scid COLLATE NOCASE);
CREATE INDEX shoucang_username ON shoucang (username, scsj);
CREATE INDEX shoucang_scid ON shoucang (scid);

CREATE TABLE myxinxi (
  id   INTEGER PRIMARY KEY AUTOINCREMENT,
  hfcs INTEGER NOT NULL DEFAULT 0
) STRICT;

CREATE TABLE config (
  id        INTEGER PRIMARY KEY AUTOINCREMENT,
  title     TEXT NOT NULL COLLATE NOCASE,
  web       TEXT NOT NULL COLLATE NOCASE,
  logo      TEXT NOT NULL COLLATE NOCASE,
  tel       TEXT NOT NULL COLLATE NOCASE,
  leixing1  TEXT NOT NULL COLLATE NOCASE,
  leixing2  TEXT NOT NULL COLLATE NOCASE,
  leixing3  TEXT NOT NULL COLLATE NOCASE,
  leixing4  TEXT NOT NULL COLLATE NOCASE,
  leixing5  TEXT NOT NULL COLLATE NOCASE,
  leixing6  TEXT NOT NULL COLLATE NOCASE,
  leixing7  TEXT NOT NULL COLLATE NOCASE,
  leixing8  TEXT NOT NULL COLLATE NOCASE,
  leixing9  TEXT NOT NULL COLLATE NOCASE,
  z_hb      INTEGER NOT NULL,
  z_a       INTEGER NOT NULL,
  z_b       INTEGER NOT NULL,
  z_c       INTEGER NOT NULL,
  z_d       INTEGER NOT NULL,
  jf_1      INTEGER NOT NULL,
  jf_2      INTEGER NOT NULL,
  jf_3      INTEGER NOT NULL,
  jf_4      INTEGER NOT NULL CHECK (jf_4 > 0),
  jf_hb     INTEGER NOT NULL CHECK (jf_hb > 0),
  g_a       INTEGER NOT NULL CHECK (g_a > 0),
  g_b       INTEGER NOT NULL CHECK (g_b > 0),
  g_c       INTEGER NOT NULL CHECK (g_c > 0),
  g_d       INTEGER NOT NULL CHECK (g_d > 0),
  rmb_hb    INTEGER NOT NULL,
  pay       TEXT NOT NULL COLLATE NOCASE,
  paykey    TEXT NOT NULL COLLATE NOCASE,
  vipje     REAL NOT NULL,
  spzs      INTEGER NOT NULL CHECK (spzs > 0),
  flxx      INTEGER NOT NULL CHECK (flxx > 0),
  huiyuansp INTEGER NOT NULL,
  huiyuanxx INTEGER NOT NULL
) STRICT;

CREATE TABLE mail (
  id       INTEGER PRIMARY KEY AUTOINCREMENT,
  mailsmtp TEXT NOT NULL COLLATE NOCASE,
  mailname TEXT NOT NULL COLLATE NOCASE,
  mailpass TEXT NOT NULL COLLATE NOCASE,
  mailform TEXT NOT NULL COLLATE NOCASE
) STRICT;

CREATE TABLE admin (
  id       INTEGER PRIMARY KEY AUTOINCREMENT,
  username TEXT NOT NULL COLLATE NOCASE,
  password TEXT NOT NULL COLLATE NOCASE
) STRICT;
CREATE UNIQUE INDEX admin_username ON admin (username COLLATE NOCASE);

CREATE TABLE dingdan (
  id       INTEGER PRIMARY KEY AUTOINCREMENT,
  username TEXT    NOT NULL COLLATE NOCASE,
  zffs     INTEGER NOT NULL,
  ddhm     TEXT    NOT NULL COLLATE NOCASE,
  cash     TEXT    NOT NULL COLLATE NOCASE,
  data     TEXT    NOT NULL COLLATE NOCASE CHECK (data IS strftime('%Y-%m-%d %H:%M:%S', data, '+0 seconds')),
  admincl  INTEGER NOT NULL DEFAULT 0
) STRICT;
CREATE UNIQUE INDEX dingdan_pair ON dingdan (username COLLATE NOCASE, ddhm COLLATE NOCASE);
CREATE INDEX dingdan_admincl ON dingdan (admincl, id);

CREATE TABLE gbook (
  id       INTEGER PRIMARY KEY AUTOINCREMENT,
  username TEXT    NOT NULL COLLATE NOCASE DEFAULT '',
  lx       INTEGER NOT NULL,
  gbook1   TEXT    NOT NULL COLLATE NOCASE,
  fbsj     TEXT    NOT NULL COLLATE NOCASE CHECK (fbsj IS strftime('%Y-%m-%d %H:%M:%S', fbsj, '+0 seconds')),
  hf       INTEGER NOT NULL DEFAULT 0,
  gbook2   TEXT    COLLATE NOCASE,
  hfsj     TEXT    COLLATE NOCASE CHECK (hfsj IS strftime('%Y-%m-%d %H:%M:%S', hfsj, '+0 seconds'))
) STRICT;
CREATE INDEX gbook_hf_fbsj ON gbook (hf, fbsj);
CREATE INDEX gbook_lx ON gbook (lx, id);
CREATE INDEX gbook_hf ON gbook (hf, id);
CREATE INDEX gbook_username ON gbook (username);

CREATE TABLE gonggao (
  id      INTEGER PRIMARY KEY AUTOINCREMENT,
  biaoti  TEXT    NOT NULL COLLATE NOCASE,
  neirong TEXT    NOT NULL COLLATE NOCASE,
  te      INTEGER NOT NULL,
  data    TEXT    NOT NULL COLLATE NOCASE CHECK (data IS strftime('%Y-%m-%d %H:%M:%S', data, '+0 seconds')),
  leixing INTEGER NOT NULL
) STRICT;
CREATE INDEX gonggao_leixing ON gonggao (leixing, id);

CREATE TABLE class1 (
  id     INTEGER PRIMARY KEY AUTOINCREMENT,
  class1 TEXT    NOT NULL COLLATE NOCASE,
  paixu  INTEGER NOT NULL DEFAULT 0
) STRICT;
CREATE INDEX class1_paixu ON class1 (paixu);

CREATE TABLE class2 (
  id     INTEGER PRIMARY KEY AUTOINCREMENT,
  class1 INTEGER NOT NULL,
  class2 TEXT    NOT NULL COLLATE NOCASE,
  paixu  INTEGER NOT NULL DEFAULT 0
) STRICT;
CREATE INDEX class2_class1 ON class2 (class1, paixu);
CREATE INDEX class2_paixu ON class2 (paixu);

CREATE TABLE sheng (
  id    INTEGER PRIMARY KEY AUTOINCREMENT,
  sheng TEXT    NOT NULL COLLATE NOCASE,
  paixu INTEGER NOT NULL DEFAULT 0
) STRICT;
CREATE INDEX sheng_paixu ON sheng (paixu);

CREATE TABLE shi (
  id    INTEGER PRIMARY KEY AUTOINCREMENT,
  sheng INTEGER NOT NULL,
  shi   TEXT    NOT NULL COLLATE NOCASE,
  paixu INTEGER NOT NULL DEFAULT 0
) STRICT;
CREATE INDEX shi_sheng ON shi (sheng, paixu);
CREATE INDEX shi_paixu ON shi (paixu);

CREATE TABLE feilei (
  classid   INTEGER PRIMARY KEY AUTOINCREMENT,
  classname TEXT    NOT NULL COLLATE NOCASE,
  topclass  INTEGER NOT NULL DEFAULT 0,
  level     INTEGER NOT NULL DEFAULT 1,
  memo      TEXT    NOT NULL COLLATE NOCASE DEFAULT ' ',
  verity    INTEGER NOT NULL DEFAULT 0
) STRICT;
CREATE INDEX feilei_topclass ON feilei (topclass, classid);

CREATE TABLE detail (
  id      INTEGER PRIMARY KEY AUTOINCREMENT,
  title   TEXT    NOT NULL COLLATE NOCASE,
  url     TEXT    NOT NULL COLLATE NOCASE,
  classid INTEGER NOT NULL,
  email   TEXT    COLLATE NOCASE,
  memo    TEXT    NOT NULL COLLATE NOCASE DEFAULT ' ',
  verity  INTEGER NOT NULL DEFAULT 0
) STRICT;
CREATE INDEX detail_classid ON detail (classid, verity, id);
CREATE INDEX detail_verity ON detail (verity, id);
CREATE INDEX detail_title ON detail (title);

CREATE TABLE ad (
  id          INTEGER PRIMARY KEY AUTOINCREMENT,
  ADID        TEXT    NOT NULL COLLATE NOCASE,
  ADType      INTEGER NOT NULL DEFAULT 1,
  ADSrc       TEXT    NOT NULL COLLATE NOCASE DEFAULT '',
  ADWidth     INTEGER NOT NULL DEFAULT 468,
  ADHeight    INTEGER NOT NULL DEFAULT 60,
  ADLink      TEXT    NOT NULL COLLATE NOCASE DEFAULT '',
  ADAlt       TEXT    NOT NULL COLLATE NOCASE DEFAULT '',
  ADViews     INTEGER NOT NULL DEFAULT 0,
  ADHits      INTEGER NOT NULL DEFAULT 0,
  ADStopViews INTEGER NOT NULL DEFAULT 0,
  ADStopHits  INTEGER NOT NULL DEFAULT 0,
  ADStopDate  TEXT    NOT NULL COLLATE NOCASE
              CHECK (ADStopDate IS strftime('%Y-%m-%d %H:%M:%S', ADStopDate, '+0 seconds')),
  ADNote      TEXT    NOT NULL COLLATE NOCASE DEFAULT ''
) STRICT;
CREATE UNIQUE INDEX ad_adid ON ad (ADID COLLATE NOCASE);

CREATE TABLE SqlIn (
  id         INTEGER PRIMARY KEY AUTOINCREMENT,
  Sqlin_IP   TEXT    NOT NULL COLLATE NOCASE,
  SqlIn_Web  TEXT    NOT NULL COLLATE NOCASE,
  SqlIn_FS   TEXT    NOT NULL COLLATE NOCASE,
  SqlIn_CS   TEXT    NOT NULL COLLATE NOCASE,
  SqlIn_SJ   TEXT    NOT NULL COLLATE NOCASE,
  SqlIn_TIME TEXT    NOT NULL COLLATE NOCASE DEFAULT (datetime('now', 'localtime'))
             CHECK (SqlIn_TIME IS strftime('%Y-%m-%d %H:%M:%S', SqlIn_TIME, '+0 seconds')),
  Kill_ip    INTEGER NOT NULL DEFAULT 0
) STRICT;
CREATE INDEX sqlin_ip ON SqlIn (Sqlin_IP, Kill_ip);

CREATE TABLE ip (
  ip1     INTEGER NOT NULL,
  ip2     INTEGER NOT NULL,
  country TEXT    COLLATE NOCASE,
  city    TEXT    COLLATE NOCASE
) STRICT;
CREATE INDEX ip_range ON ip (ip1, ip2);
)sql";

// The home page's twelve category boxes list the newest notices of a
// category by id with their title, contact and day, and the recommended
// lists (on the home page and beside every list and notice) the newest
// recommended by id with their title and picture mark: with those in the
// indexes, the lists read no notice rows. Each index keeps the order of
// (class1, id) and (tj, id), so every statement the narrower ones served
// walks them alike.
const char* const kWidenListIndexes = R"sql(
DROP INDEX IF EXISTS xinxi_class1;
CREATE INDEX xinxi_class1 ON xinxi (class1, id, biaoti, name, fbsj);
DROP INDEX IF EXISTS xinxi_tj;
CREATE INDEX xinxi_tj ON xinxi (tj, id, biaoti, tupian);
)sql";

// The lists of a category, sub-category, type or region, and the searches
// narrowed by them, show from each notice only what these indexes now hold
// after the key (a list row's fields, a search result's, and the others of
// those filters): a page reads its 25 rows from a few index pages in order
// instead of looking each one up among all the notices. The keys, and so
// the order every statement walks them in, stay those of version 1.
const char* const kCoverListRows = R"sql(
DROP INDEX IF EXISTS xinxi_yz_class1;
CREATE INDEX xinxi_yz_class1 ON xinxi (yz, class1, id,
  class2, leixing, sheng, shi, tupian, name, fbsj, biaoti, a, b, c, jiage, llcs, hfcs, zt, dqsj);
DROP INDEX IF EXISTS xinxi_yz_class2;
CREATE INDEX xinxi_yz_class2 ON xinxi (yz, class2, id,
  class1, leixing, sheng, shi, tupian, name, fbsj, biaoti, a, b, c, jiage, llcs, hfcs, zt, dqsj);
DROP INDEX IF EXISTS xinxi_yz_leixing;
CREATE INDEX xinxi_yz_leixing ON xinxi (yz, leixing, id,
  class1, class2, sheng, shi, tupian, name, fbsj, biaoti, a, b, c, jiage, llcs, hfcs, zt, dqsj);
DROP INDEX IF EXISTS xinxi_yz_region;
CREATE INDEX xinxi_yz_region ON xinxi (yz, sheng, shi, id,
  class1, class2, leixing, tupian, name, fbsj, biaoti, a, b, c, jiage, llcs, hfcs, zt, dqsj);
)sql";

}  // namespace tarvenix::schema
