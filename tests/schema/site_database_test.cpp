#include "schema/site_database.h"

#include <gtest/gtest.h>
#include <sodium.h>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>

#include "platform/db/recordset.h"
#include "platform/db/scratch_folder.h"

namespace tarvenix {
namespace {

namespace fs = std::filesystem;

// One database made once (the password hash is deliberately slow); each
// test works on a copy of it.
class SiteDatabaseTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    made_ = new testing::ScratchFolder;
    returned_password_ = CreateSiteDatabase(made_->File("#data#.asp"), "  it's mine ");
  }
  static void TearDownTestSuite() {
    delete made_;
    made_ = nullptr;
  }

  void SetUp() override {
    fs::copy_file(made_->File("#data#.asp"), file_);
    conn_.Open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + file_);
  }

  int64_t Integer(const std::string& sql) { return conn_.Scalar(sql).Integer(); }
  std::string Text(const std::string& sql) { return conn_.Scalar(sql).Text(); }

  static testing::ScratchFolder* made_;
  static std::string returned_password_;
  testing::ScratchFolder folder_;
  std::string file_ = folder_.File("#data#.asp");
  Connection conn_;
};
testing::ScratchFolder* SiteDatabaseTest::made_ = nullptr;
std::string SiteDatabaseTest::returned_password_;

TEST_F(SiteDatabaseTest, HasEveryTableWithItsStartRows) {
  const std::map<std::string, int64_t> expected = {
      {"user", 0},   {"xinxi", 0},   {"hf", 0},    {"shoucang", 0}, {"myxinxi", 0}, {"config", 1}, {"mail", 1},
      {"admin", 1},  {"dingdan", 0}, {"gbook", 0}, {"gonggao", 0},  {"class1", 12}, {"class2", 23}, {"sheng", 1},
      {"shi", 6},    {"feilei", 75}, {"detail", 0}, {"ad", 39},     {"SqlIn", 0},   {"ip", 0},
      {"notice_counts", 0}, {"notice_gram_counts", 0}, {"notice_type_counts", 0}, {"notice_title_grams", 0}, {"notice_title_positions", 50}, {"notice_replaced", 0},
      {"notice_list_changes", 1}, {"notice_list_moves", 1}, {"count_stores", 0}};
  std::map<std::string, int64_t> found;
  Recordset tables;
  tables.Open("SELECT name FROM sqlite_schema WHERE type = 'table' AND name <> 'sqlite_sequence'", conn_);
  for (; !tables.Eof(); tables.MoveNext()) {
    const std::string name = tables("name").Text();
    found[name] = Integer("SELECT count(*) FROM \"" + name + "\"");
  }
  EXPECT_EQ(found, expected);

  EXPECT_EQ(Integer("PRAGMA user_version"), 11);
  EXPECT_EQ(Text("PRAGMA integrity_check"), "ok");
  EXPECT_EQ(Text("PRAGMA journal_mode"), "wal");
  EXPECT_EQ(Integer("SELECT count(*) FROM pragma_table_list WHERE schema = 'main' AND type = 'table'"
                    " AND name NOT LIKE 'sqlite%' AND strict = 0"),
            0);
}

TEST_F(SiteDatabaseTest, SequencesStartAboveTheSeededIds) {
  std::map<std::string, int64_t> sequences;
  Recordset rs;
  rs.Open("SELECT name, seq FROM sqlite_sequence", conn_);
  for (; !rs.Eof(); rs.MoveNext()) sequences[rs("name").Text()] = rs("seq").Integer();
  const std::map<std::string, int64_t> expected = {{"config", 1}, {"mail", 1},    {"admin", 1},
                                                   {"class1", 24}, {"class2", 23}, {"sheng", 19},
                                                   {"shi", 250},   {"feilei", 568}, {"ad", 39}};
  EXPECT_EQ(sequences, expected);

  conn_.Execute("INSERT INTO class1 (class1) VALUES ('新')");
  EXPECT_EQ(conn_.LastInsertId(), 25);
  conn_.Execute("INSERT INTO feilei (classname) VALUES ('新')");
  EXPECT_EQ(conn_.LastInsertId(), 569);
  // An id once given never comes back.
  conn_.Execute("DELETE FROM ad WHERE id = 39");
  conn_.Execute("INSERT INTO ad (ADID, ADStopDate) VALUES ('new', '2030-01-01 00:00:00')");
  EXPECT_EQ(conn_.LastInsertId(), 40);
}

TEST_F(SiteDatabaseTest, StartRowsHoldWhatTheFixedLinksName) {
  EXPECT_EQ(Text("SELECT group_concat(id) FROM (SELECT id FROM class1 ORDER BY paixu DESC)"),
            "1,5,9,14,8,10,13,15,18,24,23,20");
  EXPECT_EQ(Integer("SELECT count(*) FROM class1 WHERE id NOT IN (SELECT class1 FROM class2)"), 0);
  EXPECT_EQ(Text("SELECT group_concat(shi) FROM (SELECT shi FROM shi WHERE sheng = 19 ORDER BY paixu DESC)"),
            "澄岭市,榆坪市,枫垣市,桐渚市,苇汀县,其它");
  EXPECT_EQ(Integer("SELECT count(*) FROM feilei WHERE topclass = 0 AND verity = 1 AND level = 1 AND memo = ' '"),
            72);
  EXPECT_EQ(Text("SELECT classname FROM feilei WHERE classid = 94"), "英语   MBA");
  EXPECT_EQ(Text("SELECT group_concat(classid || ':' || topclass || ':' || level) FROM"
                 " (SELECT * FROM feilei WHERE topclass <> 0 ORDER BY classid)"),
            "138:66:2,211:85:2,229:99:2");
  EXPECT_EQ(Text("SELECT ADID || ' ' || ADNote FROM ad WHERE id = 6"), "i1103701 首页右栏广告位1");
  EXPECT_EQ(Text("SELECT ADID || ' ' || ADNote FROM ad WHERE id = 35"), "link20 首页链接广告位20");
  EXPECT_EQ(Integer("SELECT count(*) FROM ad WHERE ADType = 1 AND ADSrc = '' AND ADWidth = 468 AND ADHeight = 60"
                    " AND ADStopDate = '2000-01-01 00:00:00' AND ADViews + ADHits + ADStopViews + ADStopHits = 0"),
            39);

  Recordset config;
  config.Open("SELECT * FROM config ORDER BY id DESC", conn_, adOpenStatic, adLockOptimistic);
  EXPECT_EQ(config("title").Text(), "澄岭信息网");
  EXPECT_EQ(config("leixing9").Text(), "其它");
  EXPECT_EQ(config("g_b").Integer(), 2);
  EXPECT_EQ(config("vipje").type(), Variant::Type::Real);
  EXPECT_EQ(config("vipje").Text(), "100");
  EXPECT_EQ(Text("SELECT mailsmtp || ' ' || mailform || ' [' || mailname || mailpass || ']' FROM mail"),
            "localhost webmaster@localhost []");
}

TEST_F(SiteDatabaseTest, FirstAdministratorPasswordIsStoredHashedAfterNormalising) {
  EXPECT_EQ(returned_password_, "  it's mine ");
  EXPECT_EQ(Text("SELECT username FROM admin WHERE id = 1"), "admin");
  const std::string hash = Text("SELECT password FROM admin WHERE id = 1");
  EXPECT_EQ(hash.rfind("$argon2id$", 0), 0u) << hash;
  ASSERT_GE(sodium_init(), 0);
  EXPECT_EQ(crypto_pwhash_str_verify(hash.c_str(), "it‘s mine", strlen("it‘s mine")), 0);
  EXPECT_NE(crypto_pwhash_str_verify(hash.c_str(), "  it's mine ", strlen("  it's mine ")), 0);
}

TEST(SiteDatabase, DrawsARandomPasswordWhenNoneIsGiven) {
  testing::ScratchFolder folder;
  const std::string first = CreateSiteDatabase(folder.File("a.asp"), "");
  const std::string second = CreateSiteDatabase(folder.File("b.asp"), "");
  EXPECT_EQ(first.size(), 12u);
  EXPECT_TRUE(std::all_of(first.begin(), first.end(), [](unsigned char c) { return std::isalnum(c); })) << first;
  EXPECT_NE(first, second);

  Connection conn;
  conn.Open(folder.File("a.asp"));
  const std::string hash = conn.Scalar("SELECT password FROM admin").Text();
  EXPECT_EQ(crypto_pwhash_str_verify(hash.c_str(), first.c_str(), first.size()), 0);
}

TEST(SiteDatabase, FileAndItsLogAreForTheOwnerOnly) {
  testing::ScratchFolder folder;
  const std::string file = folder.File("#data#.asp");
  CreateSiteDatabase(file, "x");
  Connection conn;
  conn.Open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + file);
  conn.Execute("CREATE TABLE probe (a INTEGER)");
  for (const std::string& name : {file, file + "-wal", file + "-shm"}) {
    if (!fs::exists(name)) continue;
    EXPECT_EQ(fs::status(name).permissions() & (fs::perms::group_all | fs::perms::others_all), fs::perms::none)
        << name;
  }
}

TEST(SiteDatabase, NeverOverwritesAnExistingFile) {
  testing::ScratchFolder folder;
  const std::string file = folder.File("#data#.asp");
  {
    Connection setup = OpenForSetup(file);
    setup.Execute("CREATE TABLE keep (a INTEGER)");
  }
  EXPECT_ANY_THROW(CreateSiteDatabase(file, "x"));
  Connection conn;
  conn.Open(file);
  EXPECT_EQ(conn.Scalar("SELECT count(*) FROM sqlite_schema WHERE name = 'keep'").Integer(), 1);
  const std::set<std::string> allowed = {file, file + "-wal", file + "-shm"};
  for (const auto& entry : fs::directory_iterator(folder.path()))
    EXPECT_TRUE(allowed.count(entry.path().string())) << "left behind: " << entry.path();
}

TEST_F(SiteDatabaseTest, EveryTextColumnIgnoresLetterCase) {
  std::vector<std::string> wrong;
  Recordset columns;
  columns.Open(
      "SELECT m.name AS t, c.name AS c FROM sqlite_schema m, pragma_table_info(m.name) c"
      " WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite%' AND c.type = 'TEXT'",
      conn_);
  int text_columns = 0;
  for (; !columns.Eof(); columns.MoveNext(), ++text_columns) {
    const char* collation = nullptr;
    sqlite3_table_column_metadata(conn_.Handle(), "main", columns("t").Text().c_str(), columns("c").Text().c_str(),
                                  nullptr, &collation, nullptr, nullptr, nullptr);
    if (!collation || std::string(collation) != "NOCASE") wrong.push_back(columns("t").Text() + "." + columns("c").Text());
  }
  EXPECT_GT(text_columns, 80);
  EXPECT_TRUE(wrong.empty()) << wrong.front();
  // So the unique names refuse a second spelling.
  conn_.Execute("INSERT INTO [user] (username, password) VALUES ('Abc', 'x')");
  EXPECT_THROW(conn_.Execute("INSERT INTO [user] (username, password) VALUES ('aBC', 'y')"), DatabaseError);
  EXPECT_THROW(conn_.Execute("INSERT INTO admin (username, password) VALUES ('ADMIN', 'y')"), DatabaseError);
  EXPECT_THROW(conn_.Execute("INSERT INTO ad (ADID, ADStopDate) VALUES ('GGG01', '2030-01-01 00:00:00')"),
               DatabaseError);
}

TEST_F(SiteDatabaseTest, HasTheIndexesTheBusyPagesNeed) {
  // table: columns of each index, "!" marking a unique one.
  const std::set<std::pair<std::string, std::string>> expected = {
      {"user", "!username"}, {"user", "email"}, {"user", "id"},
      {"xinxi", "yz,class1,id,class2,leixing,sheng,shi,tupian,name,fbsj,biaoti,a,b,c,jiage,llcs,hfcs,zt,dqsj"},
      {"xinxi", "yz,class2,id,class1,leixing,sheng,shi,tupian,name,fbsj,biaoti,a,b,c,jiage,llcs,hfcs,zt,dqsj"},
      {"xinxi", "yz,leixing,id,class1,class2,sheng,shi,tupian,name,fbsj,biaoti,a,b,c,jiage,llcs,hfcs,zt,dqsj"},
      {"xinxi", "yz,sheng,shi,id,class1,class2,leixing,tupian,name,fbsj,biaoti,a,b,c,jiage,llcs,hfcs,zt,dqsj"},
      {"xinxi", "yz,id,biaoti"}, {"xinxi", "yz,b,id"}, {"xinxi", "b,id"},
      {"xinxi", "class1,id,biaoti,name,fbsj"},
      {"xinxi", "username,fbsj"}, {"xinxi", "tj,id,biaoti,tupian"},
      {"xinxi", "yz,fbsj"}, {"xinxi", "fbsj"}, {"xinxi", "rz"},
      {"hf", "xxid,id"}, {"hf", "username"},
      {"shoucang", "!username,scid"}, {"shoucang", "username,scsj"}, {"shoucang", "scid"},
      {"admin", "!username"},
      {"dingdan", "!username,ddhm"}, {"dingdan", "admincl,id"},
      {"gbook", "hf,fbsj"}, {"gbook", "lx,id"}, {"gbook", "hf,id"}, {"gbook", "username"},
      {"gonggao", "leixing,id"}, {"class1", "paixu"}, {"class2", "class1,paixu"}, {"class2", "paixu"},
      {"sheng", "paixu"}, {"shi", "sheng,paixu"}, {"shi", "paixu"}, {"feilei", "topclass,classid"},
      {"detail", "classid,verity,id"}, {"detail", "verity,id"}, {"detail", "title"},
      {"ad", "!ADID"}, {"SqlIn", "Sqlin_IP,Kill_ip"}, {"ip", "ip1,ip2"},
      {"notice_counts", "leixing,yz,n"}, {"notice_counts", "class1,class2"}, {"notice_counts", "yz,sheng,shi,n"}};
  std::set<std::pair<std::string, std::string>> found;
  Recordset indexes;
  indexes.Open(
      "SELECT m.tbl_name AS t, i.\"unique\" AS u,"
      " (SELECT group_concat(name) FROM (SELECT name FROM pragma_index_info(i.name) ORDER BY seqno)) AS c"
      " FROM sqlite_schema m, pragma_index_list(m.name) i WHERE m.type = 'table' AND i.origin = 'c'",
      conn_);
  for (; !indexes.Eof(); indexes.MoveNext())
    found.emplace(indexes("t").Text(), (indexes("u").Integer() ? "!" : "") + indexes("c").Text());
  EXPECT_EQ(found, expected);
}

// A notice that every check accepts; each case changes one column.
class NoticeChecksTest : public SiteDatabaseTest {
 protected:
  bool InsertNotice(const std::string& column, const Variant& value) {
    std::map<std::string, Variant> row = {
        {"username", "abc"}, {"class1", 1},       {"class2", 1},
        {"biaoti", "标题"},  {"leixing", 1},      {"jiage", 0},
        {"sheng", "19"},     {"shi", "245"},      {"memo", "说明"},
        {"name", "联系人"},  {"email", "a@b.cn"}, {"dianhua", "123"},
        {"fbsj", "2024-05-03 09:07:02"},          {"dqsj", "2024-05-10 09:07:02"}};
    row[column] = value;
    std::string names, marks;
    Params values;
    for (const auto& [name, v] : row) {
      names += (names.empty() ? "" : ",") + name;
      marks += marks.empty() ? "?" : ",?";
      values.push_back(v);
    }
    try {
      conn_.Execute("INSERT INTO xinxi (" + names + ") VALUES (" + marks + ")", values);
      return true;
    } catch (const DatabaseError&) {
      return false;
    }
  }
};

TEST_F(NoticeChecksTest, ColumnsRefuseValuesTheyCannotHold) {
  struct Case {
    const char* column;
    Variant value;
    bool stored;
  };
  const Case cases[] = {
      // Whole numbers: a text must be one.
      {"class1", "12", true}, {"class1", "abc", false}, {"class1", "1.5", false}, {"class1", "", false},
      {"class1", Variant::Null(), false},
      // Amounts.
      {"jiage", "-3.5", true}, {"jiage", "abc", false},
      // Date-time: the canonical local form only.
      {"fbsj", "2024-12-31 23:59:59", true}, {"fbsj", DateTime{2024, 2, 29, 0, 0, 0}, true},
      {"fbsj", "2024-13-01 00:00:00", false}, {"fbsj", "2024-02-30 00:00:00", false},
      {"fbsj", "2023-02-29 00:00:00", false}, {"fbsj", "2024-05-03 24:00:00", false},
      {"fbsj", "2024-5-3 9:07:02", false}, {"fbsj", "2024-05-03", false}, {"fbsj", "2024-05-03T09:07:02", false},
      {"fbsj", "2024-05-03 09:07:02.500", false}, {"fbsj", "now", false}, {"fbsj", "", false},
      {"fbsj", 2460000, false},
      // Widths count characters, not bytes.
      {"biaoti", std::string(50 * 3, 'x').substr(0, 50), true},
      {"biaoti", [] { std::string s; for (int i = 0; i < 50; ++i) s += "汉"; return s; }(), true},
      {"biaoti", std::string(51, 'x'), false}, {"sheng", std::string(10, '1'), true},
      {"sheng", std::string(11, '1'), false}, {"shi", "", true}, {"name", std::string(16, 'x'), false},
      {"a", "FF00FF", true}, {"a", "#FF00FF", false}, {"tj", "ttui", true}, {"tj", "ttuii", false},
      {"tupian", "20240503090702.jpg", true}, {"tupian", "20240503090702.jpeg", false},
      {"dizhi", std::string(31, 'x'), false}, {"qq", std::string(41, '1'), false},
      {"email", std::string(41, 'x'), false}, {"dianhua", std::string(41, '1'), false},
      {"diqu", std::string(11, 'x'), false},
      // Pin days never go below zero.
      {"b", 0, true}, {"b", -1, false},
  };
  for (const Case& c : cases) {
    Connection::Transaction tx(conn_);
    EXPECT_EQ(InsertNotice(c.column, c.value), c.stored) << c.column << " = '" << c.value.Text() << "'";
  }
  EXPECT_EQ(Integer("SELECT count(*) FROM xinxi"), 0);
}

TEST_F(NoticeChecksTest, NewNoticeTakesTheInertDefaults) {
  ASSERT_TRUE(InsertNotice("biaoti", "t"));
  EXPECT_EQ(Text("SELECT a || '|' || b || '|' || c || '|' || yz || '|' || tj || '|' || tupian || '|' || zt || '|' ||"
                 " rz || '|' || llcs || '|' || hfcs || '|' || dizhi || qq || ip || diqu FROM xinxi"),
            "0|0|0|0||0|0|0|0|0|");
}

TEST_F(SiteDatabaseTest, OtherTablesCheckTheirValues) {
  struct Case {
    const char* sql;
    bool ok;
  };
  const Case cases[] = {
      {"UPDATE config SET jf_4 = 0", false}, {"UPDATE config SET jf_hb = 0", false},
      {"UPDATE config SET g_a = 0", false},  {"UPDATE config SET g_d = -1", false},
      {"UPDATE config SET spzs = 0", false}, {"UPDATE config SET flxx = 0", false},
      {"UPDATE config SET huiyuansp = 0", true}, {"UPDATE config SET jf_2 = 0", true},
      {"UPDATE config SET vipje = '99.5'", true}, {"UPDATE config SET z_hb = 'ten'", false},
      {"INSERT INTO gbook (lx, gbook1, fbsj) VALUES ('2', 'q', '2024-01-01 00:00:00')", true},
      {"INSERT INTO gbook (lx, gbook1, fbsj) VALUES ('x', 'q', '2024-01-01 00:00:00')", false},
      {"INSERT INTO gbook (lx, gbook1, fbsj, hfsj) VALUES (0, 'q', '2024-01-01 00:00:00', '2024-1-2')", false},
      {"INSERT INTO dingdan (username, zffs, ddhm, cash, data) VALUES ('a', 1, 'N1', ' 10 ', '2024-01-01 00:00:00')",
       true},
      {"UPDATE ad SET ADStopDate = '2024-4-5' WHERE id = 1", false},
      {"INSERT INTO [user] (username, password, Sex) VALUES ('s', 'x', 'man')", false},
      {"INSERT INTO ip (ip1, ip2) VALUES (4294967294, 4294967294)", true},
  };
  for (const Case& c : cases) {
    Connection::Transaction tx(conn_);
    bool ok = true;
    try {
      conn_.Execute(c.sql);
    } catch (const DatabaseError&) {
      ok = false;
    }
    EXPECT_EQ(ok, c.ok) << c.sql;
  }
}

TEST_F(SiteDatabaseTest, LocalNowFillsTheTimesNoPageWrites) {
  conn_.Execute("INSERT INTO hf (xxid, username, neirong) VALUES ('1', 'abc', '回复')");
  conn_.Execute("INSERT INTO SqlIn (Sqlin_IP, SqlIn_Web, SqlIn_FS, SqlIn_CS, SqlIn_SJ) VALUES ('1.2.3.4', '/x', 'GET', 'id', '1 and 1')");
  const std::string now = Text("SELECT datetime('now', 'localtime')");
  for (const char* sql : {"SELECT hfsj FROM hf", "SELECT SqlIn_TIME FROM SqlIn"}) {
    const std::string stored = Text(sql);
    EXPECT_EQ(stored.size(), 19u) << sql;
    EXPECT_LE(std::abs(Integer("SELECT strftime('%s', '" + stored + "') - strftime('%s', '" + now + "')")), 5) << sql;
  }
  EXPECT_EQ(Integer("SELECT Kill_ip FROM SqlIn"), 0);
}

}  // namespace
}  // namespace tarvenix
