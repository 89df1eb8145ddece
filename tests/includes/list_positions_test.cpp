// The kept positions of the lists' pages: after every kind of write that
// changes a list, each page of the notice list, the region search and the
// keyword search shows at once what the rows say, and a write that leaves
// the lists as they are keeps the positions; what is kept stays within
// its bytes.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <random>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "includes/list_positions.h"
#include "platform/db/recordset.h"
#include "pages/browse/browse_fixture.h"

namespace tarvenix::testing {
namespace {

// A page of a list, and the rows it must show: "SELECT id ... ORDER BY id
// DESC" with the page's LIMIT and OFFSET added here.
struct ListPage {
  std::string path;
  std::string ids_sql;
  int64_t page_size;
  int64_t page;
};

std::vector<ListPage> PagesOfTheLists() {
  const std::string category = "SELECT id FROM xinxi WHERE yz = 1 AND class1 = ";
  const std::string region = "SELECT id FROM xinxi WHERE yz = 1 AND sheng = '19' AND shi = '245'";
  const std::string keyword = "SELECT id FROM xinxi WHERE yz = 1 AND biaoti LIKE '%电脑%'";
  std::vector<ListPage> pages;
  for (int64_t page = 1; page <= 4; ++page) {
    const std::string n = std::to_string(page);
    pages.push_back({"/info.asp?class1=1&dick=1&page=" + n, category + "1", 25, page});
    pages.push_back({"/info.asp?class1=1&class2=1&dick=2&page=" + n, category + "1 AND class2 = 1", 25, page});
    pages.push_back({"/info.asp?page=" + n, "SELECT id FROM xinxi WHERE yz = 1", 25, page});
    pages.push_back({"/info.asp?dick=3&leixing=1&page=" + n, "SELECT id FROM xinxi WHERE yz = 1 AND leixing = 1", 25,
                     page});
  }
  pages.push_back({"/info.asp?class1=2&dick=1", category + "2", 25, 1});
  for (int64_t page = 1; page <= 3; ++page) {
    const std::string n = std::to_string(page);
    pages.push_back({"/dusearch.asp?sheng=19&shi=245&page=" + n, region, 30, page});
    // 电脑 in GBK.
    pages.push_back({"/search1.asp?key=%B5%E7%C4%D4&page=" + n, keyword, 30, page});
  }
  return pages;
}

class ListPositions : public BrowseTest {
 protected:
  static std::vector<int64_t> Listed(const std::string& body) {
    std::vector<int64_t> ids;
    static const std::regex link("href=\"?xinfo\\.asp\\?dick=(\\d+)");
    for (auto it = std::sregex_iterator(body.begin(), body.end(), link); it != std::sregex_iterator(); ++it)
      ids.push_back(std::stoll((*it)[1]));
    return ids;
  }

  std::vector<int64_t> Expected(const ListPage& page) {
    std::vector<int64_t> ids;
    Recordset rows;
    rows.Open(page.ids_sql + " ORDER BY id DESC LIMIT ? OFFSET ?", Db(), adOpenKeyset, adLockReadOnly,
              {Variant(static_cast<long long>(page.page_size)),
               Variant(static_cast<long long>((page.page - 1) * page.page_size))});
    for (; !rows.Eof(); rows.MoveNext()) ids.push_back(rows("id").Integer());
    return ids;
  }

  std::string Show(const ListPage& page) {
    const PageResult answer = Get(page.path).Send();
    EXPECT_EQ(answer.status, 200) << page.path;
    return answer.body;
  }

  // Every page lists what its rows give now, and says how many there are.
  void ExpectEveryPageAsTheRowsAre(const std::string& after) {
    for (const ListPage& page : PagesOfTheLists()) {
      const std::string body = Show(page);
      EXPECT_EQ(Listed(body), Expected(page)) << after << ": " << page.path;
      const int64_t count = Scalar("SELECT count(*) FROM (" + page.ids_sql + ")").Integer();
      EXPECT_TRUE(Has(body, ">" + std::to_string(count) + "</font>")) << after << ": " << page.path;
    }
  }
};

struct Write {
  std::string name;
  // Changes the rows; given the notices (oldest first), the one hidden
  // from the lists and one of another category.
  std::function<void(ListPositions&, const std::vector<int64_t>&, int64_t hidden, int64_t other)> change;
  // What the changed notice's row shows afterwards, when it stays listed.
  std::string shown;
};

TEST_F(ListPositions, EveryWriteThatChangesAListShowsOnItsPagesAtOnce) {
  const std::vector<Write> writes = {
      {"post", [](ListPositions& t, auto&, int64_t, int64_t) { t.InsertNotice({{"biaoti", "刚发布的电脑"}}); }, ""},
      {"approve", [](ListPositions& t, auto&, int64_t hidden, int64_t) {
         t.Db().Execute("UPDATE xinxi SET yz = 1 WHERE id = ?", {hidden});
       }, ""},
      {"delete", [](ListPositions& t, auto& ids, int64_t, int64_t) {
         t.Db().Execute("DELETE FROM xinxi WHERE id = ?", {ids[40]});
       }, ""},
      {"pin", [](ListPositions& t, auto& ids, int64_t, int64_t) {
         t.Db().Execute("UPDATE xinxi SET b = 3 WHERE id = ?", {ids[45]});
       }, "images/num/jsq.gif"},
      {"expire", [](ListPositions& t, auto& ids, int64_t, int64_t) {
         t.Db().Execute("UPDATE xinxi SET dqsj = ? WHERE id = ?", {DayText(-2), ids[44]});
       }, "已失效"},
      {"move category", [](ListPositions& t, auto& ids, int64_t, int64_t) {
         t.Db().Execute("UPDATE xinxi SET class1 = 2, class2 = 4 WHERE id = ?", {ids[60]});
       }, ""},
      {"move back", [](ListPositions& t, auto&, int64_t, int64_t other) {
         t.Db().Execute("UPDATE xinxi SET class1 = 1, class2 = 1 WHERE id = ?", {other});
       }, ""},
      {"change of title", [](ListPositions& t, auto& ids, int64_t, int64_t) {
         t.Db().Execute("UPDATE xinxi SET biaoti = '九成新冰箱' WHERE id = ?", {ids[50]});
       }, ""},
      {"move region", [](ListPositions& t, auto& ids, int64_t, int64_t) {
         t.Db().Execute("UPDATE xinxi SET shi = '246' WHERE id = ?", {ids[30]});
       }, ""},
  };
  std::vector<int64_t> ids;
  for (int i = 0; i < 80; ++i) ids.push_back(InsertNotice({{"leixing", 1 + i % 2}}));
  const int64_t hidden = InsertNotice({{"yz", 0}});
  const int64_t other = InsertNotice({{"class1", 2}, {"class2", 4}});
  for (int i = 0; i < 10; ++i) InsertNotice({{"biaoti", "二手冰箱"}, {"shi", "246"}});
  ExpectEveryPageAsTheRowsAre("before any write");

  for (const Write& write : writes) {
    ExpectEveryPageAsTheRowsAre("before " + write.name);  // every page's position kept
    write.change(*this, ids, hidden, other);
    ExpectEveryPageAsTheRowsAre(write.name);
    if (!write.shown.empty()) {
      EXPECT_TRUE(Has(Get("/info.asp?class1=1&dick=1&page=2").Send().body, write.shown)) << write.name;
    }
  }
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(ListPositions, TheMarkChangesWithTheListsAndOnlyWithThem) {
  const int64_t id = InsertNotice();
  const int64_t mark = ListsMark(Db());
  Db().Execute("UPDATE xinxi SET llcs = llcs + 1, hfcs = 2, b = 1, memo = 'x', jiage = 5 WHERE id = ?", {id});
  Db().Execute("UPDATE xinxi SET yz = 1, class1 = 1 WHERE id = ?", {id});  // the same values
  EXPECT_EQ(ListsMark(Db()), mark) << "views, replies, pins and texts leave the lists as they are";

  int64_t before = mark;
  for (const char* change : {"UPDATE xinxi SET yz = 0", "UPDATE xinxi SET class1 = 3", "UPDATE xinxi SET class2 = 9",
                             "UPDATE xinxi SET leixing = 4", "UPDATE xinxi SET sheng = '20'",
                             "UPDATE xinxi SET shi = '250'", "UPDATE xinxi SET biaoti = '新标题'",
                             "UPDATE xinxi SET id = 1000", "DELETE FROM xinxi"}) {
    Db().Execute(change);
    const int64_t now = ListsMark(Db());
    EXPECT_NE(now, before) << change;
    before = now;
  }
  InsertNotice();
  EXPECT_NE(ListsMark(Db()), before) << "an insert";
}

TEST_F(ListPositions, APageFarDownAListStartsAtTheRightKey) {
  std::vector<int64_t> ids;
  for (int i = 0; i < 130; ++i) ids.push_back(InsertNotice());
  const KeyedList list{.from_where = "xinxi WHERE yz = 1", .key = "id", .params = {}, .page_size = 25};
  // Asked for out of order: the deep page first, then pages it walked past.
  EXPECT_EQ(PageStartKey(Db(), list, 5), ids[129 - 100]);
  EXPECT_EQ(PageStartKey(Db(), list, 2), ids[129 - 25]);
  EXPECT_EQ(PageStartKey(Db(), list, 6), ids[129 - 125]);
  EXPECT_EQ(PageStartKey(Db(), list, 7), std::nullopt);
  EXPECT_EQ(PageStartKey(Db(), list, 1), ids[129]);
  Db().Execute("DELETE FROM xinxi WHERE id = ?", {ids[129]});
  EXPECT_EQ(PageStartKey(Db(), list, 5), ids[128 - 100]);
  EXPECT_EQ(PageStartKey(Db(), list, 6), ids[128 - 125]);
}

// The rows of the list itself that reads on `conn` step while it lasts
// (walks and seeks, not the log of list moves): what a deep page costs.
class ListRowsRead {
 public:
  explicit ListRowsRead(Connection& conn) : db_(conn.Handle()) {
    sqlite3_trace_v2(db_, SQLITE_TRACE_ROW, &ListRowsRead::Traced, this);
  }
  ~ListRowsRead() { sqlite3_trace_v2(db_, 0, nullptr, nullptr); }
  ListRowsRead(const ListRowsRead&) = delete;
  ListRowsRead& operator=(const ListRowsRead&) = delete;
  int64_t rows = 0;

 private:
  static int Traced(unsigned, void* self, void* stmt, void*) {
    const std::string_view sql = sqlite3_sql(static_cast<sqlite3_stmt*>(stmt));
    if (sql.find("FROM xinxi") != std::string_view::npos) ++static_cast<ListRowsRead*>(self)->rows;
    return 0;
  }
  sqlite3* db_;
};

// A member rewriting one notice's title over and over moves its rows in
// the lists it is in far more often than a list keeps those moves: the
// deep pages read before and since still cost a seek, not a walk from the
// top, and the kept count is not counted again.
TEST_F(ListPositions, ADeepPageAfterMoreMovesThanTheListKeepsCostsWhatItsKeptStartDoes) {
  std::vector<int64_t> ids;
  for (int i = 0; i < 400; ++i) ids.push_back(InsertNotice());
  KeyedList list{.from_where = "xinxi WHERE yz = 1", .key = "id", .params = {}, .page_size = 25};
  list.SetMembers(NoticeFilter{.yz = Variant(1)});
  auto rows_of = [&](int64_t page) {
    const ListRowsRead reads(Db());
    const std::optional<int64_t> key = PageStartKey(Db(), list, page);
    EXPECT_EQ(key, Scalar("SELECT id FROM xinxi WHERE yz = 1 ORDER BY id DESC LIMIT 1 OFFSET ?",
                          {Variant(static_cast<long long>((page - 1) * 25))})
                       .Integer())
        << "page " << page;
    return reads.rows;
  };
  int counted = 0;
  auto count = [&] {
    const int64_t kept = KeptListCount(Db(), list, [&] {
      ++counted;
      return Scalar("SELECT count(*) FROM xinxi WHERE yz = 1").Integer();
    });
    EXPECT_EQ(kept, Scalar("SELECT count(*) FROM xinxi WHERE yz = 1").Integer());
  };
  EXPECT_GE(rows_of(15), 350);  // walked from the top
  count();
  const int64_t kept = rows_of(15);
  EXPECT_LE(kept, 1);
  // A notice above every page, and the first of page 12.
  auto edit = [&](int times) {
    for (int i = 0; i < times; ++i)
      Db().Execute("UPDATE xinxi SET biaoti = ? WHERE id = ?",
                   {"改过的标题" + std::to_string(i / 2 % 2), ids[i % 2 == 0 ? 395 : 399 - 11 * 25]});
  };
  const auto log_head = [&] { return Scalar("SELECT max(seq) FROM notice_list_moves").Integer(); };
  const int64_t walked_at = log_head();
  edit(100);
  EXPECT_LE(rows_of(15), kept + 1);  // page 15 seen in the middle of the edits, page 10 not since its walk
  // Among the moves the list no longer keeps: one more row above every
  // page, one fewer above page 5, and page 13's first row gone.
  InsertNotice();
  Db().Execute("DELETE FROM xinxi WHERE id = ?", {ids[399 - 99]});
  Db().Execute("DELETE FROM xinxi WHERE id = ?", {ids[399 - 12 * 25]});
  edit(250);  // 700 moves of the list's own since page 10 was walked, 500 since page 15 was seen
  Db().Execute("DELETE FROM xinxi WHERE id = ?", {ids[399 - 12 * 25 - 9]});  // and one fewer below page 13's first
  EXPECT_GT(log_head() - walked_at, 700);  // more than the 512 a list keeps
  EXPECT_LE(rows_of(10), kept + 1);
  for (int64_t page = 15; page >= 1; --page) EXPECT_LE(rows_of(page), kept + 1) << "page " << page;
  count();
  EXPECT_EQ(counted, 1);
  EXPECT_EQ(ErrorLog(), "");
}

// Every page of the lists, down to one past the last, for the interleaved
// writes: the lists are long enough that a post moves many kept starts.
// `count` gives a query's single number.
std::vector<ListPage> EveryPageOfTheLists(const std::function<int64_t(const std::string&)>& count);

// Writes between reads, one to four at a time, each kind many times, while
// every page of the lists is read in a different order each round: every
// page shows what its rows say at once, so no row is shown twice or passed
// over at a page's edge.
TEST_F(ListPositions, WritesBetweenReadsShowAtOnceOnEveryPage) {
  std::mt19937 random(7);
  auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };
  for (int i = 0; i < 160; ++i)
    InsertNotice({{"leixing", 1 + i % 2},
                  {"shi", i % 4 == 0 ? "246" : "245"},
                  {"biaoti", i % 3 == 0 ? "二手冰箱" : "九成新台式电脑"},
                  {"yz", i % 9 == 0 ? 0 : 1}});
  auto any_notice = [&](const std::string& where) -> std::optional<int64_t> {
    Recordset rows;
    rows.Open("SELECT id FROM xinxi WHERE " + where + " ORDER BY id", Db(), adOpenKeyset, adLockReadOnly);
    std::vector<int64_t> ids;
    for (; !rows.Eof(); rows.MoveNext()) ids.push_back(rows("id").Integer());
    if (ids.empty()) return std::nullopt;
    return ids[pick(ids.size())];
  };
  const std::vector<std::pair<std::string, std::function<void()>>> writes = {
      {"post", [&] { InsertNotice({{"biaoti", "刚发布的电脑"}, {"leixing", 1 + static_cast<int>(pick(2))}}); }},
      {"post elsewhere", [&] { InsertNotice({{"class1", 2}, {"class2", 4}, {"shi", "246"}}); }},
      {"approve", [&] {
         if (auto id = any_notice("yz = 0")) Db().Execute("UPDATE xinxi SET yz = 1 WHERE id = ?", {*id});
       }},
      {"withdraw", [&] {
         if (auto id = any_notice("yz = 1")) Db().Execute("UPDATE xinxi SET yz = 0 WHERE id = ?", {*id});
       }},
      {"delete", [&] {
         if (auto id = any_notice("1")) Db().Execute("DELETE FROM xinxi WHERE id = ?", {*id});
       }},
      {"pin", [&] {
         if (auto id = any_notice("1")) Db().Execute("UPDATE xinxi SET b = 3 WHERE id = ?", {*id});
       }},
      {"expire", [&] {
         if (auto id = any_notice("1")) Db().Execute("UPDATE xinxi SET dqsj = ? WHERE id = ?", {DayText(-2), *id});
       }},
      {"move category", [&] {
         if (auto id = any_notice("class1 = 1"))
           Db().Execute("UPDATE xinxi SET class1 = 2, class2 = 4 WHERE id = ?", {*id});
       }},
      {"move back", [&] {
         if (auto id = any_notice("class1 = 2"))
           Db().Execute("UPDATE xinxi SET class1 = 1, class2 = 1 WHERE id = ?", {*id});
       }},
      {"move region", [&] {
         if (auto id = any_notice("1"))
           Db().Execute("UPDATE xinxi SET shi = CASE shi WHEN '245' THEN '246' ELSE '245' END WHERE id = ?", {*id});
       }},
      {"change of title", [&] {
         if (auto id = any_notice("1"))
           Db().Execute("UPDATE xinxi SET biaoti = CASE WHEN biaoti LIKE '%电脑%' THEN '二手冰箱' ELSE '旧电脑' END "
                        "WHERE id = ?", {*id});
       }},
      {"new id taking another's", [&] {
         auto from = any_notice("1"), onto = any_notice("1");
         if (from && onto && *from != *onto)
           Db().Execute("UPDATE OR REPLACE xinxi SET id = ? WHERE id = ?", {*onto, *from});
       }},
  };
  auto count = [&](const std::string& sql) { return Scalar(sql).Integer(); };
  std::vector<ListPage> pages = EveryPageOfTheLists(count);
  for (ListPage& page : pages) Show(page);  // every position kept
  for (int round = 0; round < 36; ++round) {
    std::string done;
    for (size_t n = 1 + pick(4); n > 0; --n) {
      const auto& [name, write] = writes[round < 12 ? round : pick(writes.size())];
      write();
      done += name + "; ";
    }
    pages = EveryPageOfTheLists(count);
    std::shuffle(pages.begin(), pages.end(), random);
    for (const ListPage& page : pages) {
      const std::string body = Show(page);
      EXPECT_EQ(Listed(body), Expected(page)) << "round " << round << " after " << done << page.path;
    }
  }
  EXPECT_EQ(ErrorLog(), "");
}

std::vector<ListPage> EveryPageOfTheLists(const std::function<int64_t(const std::string&)>& count) {
  struct List {
    std::string path;  // up to the page's number
    std::string ids_sql;
    int64_t page_size;
  };
  const std::string category = "SELECT id FROM xinxi WHERE yz = 1 AND class1 = ";
  const std::vector<List> lists = {
      {"/info.asp?class1=1&dick=1&page=", category + "1", 25},
      {"/info.asp?class1=1&class2=1&dick=2&page=", category + "1 AND class2 = 1", 25},
      {"/info.asp?class1=2&dick=1&page=", category + "2", 25},
      {"/info.asp?page=", "SELECT id FROM xinxi WHERE yz = 1", 25},
      {"/info.asp?dick=3&leixing=1&page=", "SELECT id FROM xinxi WHERE yz = 1 AND leixing = 1", 25},
      {"/dusearch.asp?sheng=19&shi=245&page=", "SELECT id FROM xinxi WHERE yz = 1 AND sheng = '19' AND shi = '245'",
       30},
      {"/search1.asp?key=%B5%E7%C4%D4&page=", "SELECT id FROM xinxi WHERE yz = 1 AND biaoti LIKE '%电脑%'", 30},
      {"/search1.asp?key=%B5%E7&page=", "SELECT id FROM xinxi WHERE yz = 1 AND biaoti LIKE '%电%'", 30},
  };
  std::vector<ListPage> pages;
  for (const List& list : lists) {
    const int64_t rows = count("SELECT count(*) FROM (" + list.ids_sql + ")");
    // The search pages show their last page past it; the list shows none.
    const int64_t last = (rows + list.page_size - 1) / list.page_size + (list.path[1] == 'i' ? 1 : 0);
    for (int64_t page = 1; page <= std::max<int64_t>(last, 1); ++page)
      pages.push_back({list.path + std::to_string(page), list.ids_sql, list.page_size, page});
  }
  return pages;
}

// Thousands of searches for distinct long keywords, each a list of its
// own: what is kept for them stays within its bytes, the lists used last
// kept, and a list asked again is still exact.
// The store is process-wide: a test that lowers its bound puts it back.
class LoweredListBound {
 public:
  explicit LoweredListBound(size_t bytes) { SetMostKeptListBytes(bytes); }
  ~LoweredListBound() { SetMostKeptListBytes(kMostKeptListBytes); }
  LoweredListBound(const LoweredListBound&) = delete;
  LoweredListBound& operator=(const LoweredListBound&) = delete;
};

TEST_F(ListPositions, KeptListsStayWithinTheirBytes) {
  for (int i = 0; i < 30; ++i) InsertNotice({{"biaoti", "ab电脑"}});
  // A list of a search takes a few hundred bytes whatever its words: 4,000
  // of them fill a lower bound several times over.
  constexpr size_t kBound = size_t{512} << 10;
  const LoweredListBound lowered(kBound);
  const std::string words(9000, 'x');
  size_t names = 0;
  size_t most = 0;
  for (int i = 0; i < 4000; ++i) {
    const std::string key = "ab" + std::to_string(i) + words;
    names += key.size();
    EXPECT_EQ(Get("/search1.asp?key=" + key).Send().status, 200);
    most = std::max(most, KeptListBytes());
  }
  EXPECT_GT(names, kBound);
  EXPECT_LE(most, kBound);
  EXPECT_GT(KeptListBytes(), kBound / 2);
  const ListPage page{"/search1.asp?key=ab&page=1", "SELECT id FROM xinxi WHERE yz = 1 AND biaoti LIKE '%ab%'", 30,
                      1};
  EXPECT_EQ(Listed(Show(page)), Expected(page));
  InsertNotice({{"biaoti", "ab新"}});
  EXPECT_EQ(Listed(Show(page)), Expected(page));
  EXPECT_EQ(ErrorLog(), "");
}

// A list is named in the store by the same few bytes whatever its words: a
// flood of distinct long keywords grows it no more than one of short ones.
TEST_F(ListPositions, AListTakesTheSameBytesWhateverItsWordsLength) {
  for (int i = 0; i < 30; ++i) InsertNotice({{"biaoti", "ab电脑"}});
  auto bytes_of_search = [&](const std::string& key) {
    const size_t before = KeptListBytes();
    EXPECT_EQ(Get("/search1.asp?key=" + key).Send().status, 200);
    return KeptListBytes() - before;
  };
  const size_t one_list = bytes_of_search("ab0");
  EXPECT_GT(one_list, 0u);
  for (const size_t length : {10, 100, 1000, 9000})
    EXPECT_EQ(bytes_of_search("ab" + std::string(length, 'y')), one_list) << length;
  const std::string words(6000, 'x');
  const size_t before = KeptListBytes();
  for (int i = 1; i <= 300; ++i) bytes_of_search("ab" + std::to_string(i) + words);
  EXPECT_EQ(KeptListBytes() - before, 300 * one_list);
  EXPECT_EQ(ErrorLog(), "");
}

}  // namespace
}  // namespace tarvenix::testing
