// The restore page: only a sound backup of this site's schema replaces the
// live database, in one step that running pages never see half done.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <thread>
#include <vector>

#include "includes/view_flusher.h"
#include "schema/schema_sql.h"
#include "platform/text/script.h"
#include "schema/site_database.h"
#include "tests/admin/maintenance/maintenance_test.h"
#include "tests/support/writer_statements.h"

namespace tarvenix::testing {
namespace {
namespace fsys = std::filesystem;

// Runs `sql` on a database file through a handle of its own, apart from the site's connections.
// The flags leave out SQLITE_OPEN_CREATE, so a missing file fails the first assertion instead of
// becoming a new, empty database. An empty `sql` runs nothing and succeeds, which is what
// WriteOldBackup's default argument relies on.
void OnFile(const fsys::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  char* message = nullptr;
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
  // Message and handle are released before rc is asserted, because a failing ASSERT returns from
  // the function at once. sqlite3_free takes the null left by a successful run.
  sqlite3_free(message);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << sql;
}

// Fixture for the restore tests, and the base of the parameterised UnsoundRestore. Its helpers are
// public because the `prepare` callbacks of the Unsound cases call them from outside the class.
class RestorePage : public MaintenanceTest {
 public:
  std::string Title(int64_t id) { return Scalar("SELECT biaoti FROM xinxi WHERE id = ?", {id}).Text(); }

  // Puts a backup of schema version 1 in place, with one notice, then runs
  // `change` on it.
  void WriteOldBackup(const char* change = "") {
    // The scripts below need an empty file to create their tables in. Removing a file that is not
    // there is no error, so this works with or without an earlier backup.
    fsys::remove(Backup());
    {
      // The inner braces end this connection before OnFile opens the same file with a second
      // handle.
      Connection old = OpenForSetup(Backup().string());
      for (const char* script : {schema::kCreateTables, schema::kStartRows}) {
        char* message = nullptr;
        ASSERT_EQ(sqlite3_exec(old.Handle(), script, nullptr, nullptr, &message), SQLITE_OK);
      }
      old.Execute("INSERT INTO xinxi (username, class1, class2, biaoti, leixing, jiage, sheng, shi, memo, name, email, "
                  "dianhua, yz, fbsj, dqsj) VALUES ('p', 1, 1, '旧版本的信息', 1, 0, '19', '245', 'm', 'n', 'e', 'd', 1, "
                  "'2024-05-03 09:07:02', '2024-06-03 09:07:02')");
      // user_version is kept in the database file itself, so this stamp travels with the backup
      // and tells the restore that the file is an old one.
      old.Execute("PRAGMA user_version = 1");
    }
    // `change` comes last, on a complete version 1 file, so a case can spoil one thing and leave
    // the rest as an old backup would have it.
    OnFile(Backup(), change);
  }
};

TEST_F(RestorePage, PutsTheBackupBackForOpenConnections) {
  const int64_t id = InsertNotice({{"biaoti", "原来的标题"}});
  ASSERT_NE(PostBackup().body.find("成功备份数据"), std::string::npos);
  // After the backup one row is changed and another is added, so the restore has to undo both an
  // update and an insert: the old title must return and `later` must be gone.
  Db().Execute("UPDATE xinxi SET biaoti = '改过的标题' WHERE id = ?", {id});
  const int64_t later = InsertNotice();

  const PageResult r = PostRestore();
  // The whole body is compared, so a second box or a stray message beside the success box would
  // fail here.
  EXPECT_EQ(r.body, " \r\n" + std::string(kMaintenanceFormHead) + Box("<li>成功恢复数据！") + "\r\n");
  EXPECT_EQ(Title(id), "原来的标题");
  EXPECT_EQ(Count("SELECT COUNT(*) FROM xinxi WHERE id = ?", {later}), 0);
  // The restored file must be readable and writable by its owner alone, whatever mode the swap
  // might otherwise leave.
  EXPECT_EQ(Mode(SiteRoot() / "data" / "#data#.asp"), 0600u);
  EXPECT_EQ(Scalar("PRAGMA integrity_check").Text(), "ok");
  // The counts the triggers keep came back with the rows.
  EXPECT_EQ(Count("SELECT COALESCE(SUM(n), 0) FROM notice_counts"), Count("SELECT COUNT(*) FROM xinxi"));
  // The site goes on writing to the restored file.
  EXPECT_EQ(admin.Get("/xinfo.asp").Query("dick", std::to_string(id)).Send().status, 200);
  // A visit is only pending until this call. Without it the llcs read below would not yet include
  // the view just made.
  StorePendingViews();
  EXPECT_EQ(Count("SELECT llcs FROM xinxi WHERE id = ?", {id}), 1);
  EXPECT_EQ(ErrorLog(), "");
}

// Views stored after the backup go with the content the restore replaces;
// views not stored yet land on the restored content, each once, and the
// counts shown follow what the restored file holds.
TEST_F(RestorePage, ViewsStoredGoWithTheOldContentAndPendingOnesLandOnTheNew) {
  const int64_t id = InsertNotice();
  // Ten is the count the backup holds. Three stored views raise it to 13, the restore takes it
  // back to 10, and two pending views plus one new one bring it to 13 again, this time from other
  // visits.
  Db().Execute("UPDATE xinxi SET llcs = 10 WHERE id = ?", {id});
  ASSERT_NE(PostBackup().body.find("成功备份数据"), std::string::npos);
  const auto view = [&] { return Get("/xinfo.asp").Query("dick", std::to_string(id)).Send().body; };
  for (int i = 0; i < 3; ++i) view();
  StorePendingViews();  // stored to the content about to be replaced
  ASSERT_EQ(Count("SELECT llcs FROM xinxi WHERE id = ?", {id}), 13);
  view();
  // The page counts the visit it is answering: 13 stored, one pending from the line before, and
  // this one make 15.
  ASSERT_NE(view().find(">15次浏览 / 0条回复</td>"), std::string::npos);  // two pending

  ASSERT_NE(PostRestore().body.find("<li>成功恢复数据！"), std::string::npos);
  // Read before anything pending is stored, so this is the restored file's own value. The two
  // waiting views are not in it yet.
  EXPECT_EQ(Count("SELECT llcs FROM xinxi WHERE id = ?", {id}), 10);
  EXPECT_NE(view().find(">13次浏览 / 0条回复</td>"), std::string::npos);  // 10, the two pending, this one
  StorePendingViews();
  EXPECT_EQ(Count("SELECT llcs FROM xinxi WHERE id = ?", {id}), 13);
  // 13 stored plus this visit is 14. A higher number would mean that views already stored were
  // still being counted as pending.
  EXPECT_NE(view().find(">14次浏览 / 0条回复</td>"), std::string::npos);
  StorePendingViews();
  EXPECT_EQ(Count("SELECT llcs FROM xinxi WHERE id = ?", {id}), 14);
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(RestorePage, BringsAnOlderBackupUpToThisSchema) {
  // A fatal assertion inside WriteOldBackup returns only from that helper. This wrapper also stops
  // the test, which would otherwise go on to restore a half-made backup.
  ASSERT_NO_FATAL_FAILURE(WriteOldBackup());
  EXPECT_NE(PostRestore().body.find(Box("<li>成功恢复数据！")), std::string::npos);
  EXPECT_EQ(Scalar("PRAGMA user_version").Integer(), kSiteSchemaVersion);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM xinxi WHERE biaoti = '旧版本的信息'"), 1);
  EXPECT_EQ(Count("SELECT COALESCE(SUM(n), 0) FROM notice_counts"), 1);
  // The restore prepares its copy under this name, and the copy must not be left behind once the
  // upgrade has succeeded.
  EXPECT_FALSE(fsys::exists(SiteRoot() / "DataBackup" / "#restore#.tmp"));
}

// A backup from an earlier day comes with its pin countdown due. On a
// large site the first home page after the swap spent seconds counting
// down every pinned notice, waiting in the write turn with the next
// restore; the restore does it on its copy instead.
TEST_F(RestorePage, CountsTheBackupsPinDaysDownSoTheFirstHomePageWritesNothing) {
  // SQLite computes the date from the test's Now(), so it has the text form the date functions
  // below can read. Three days back makes the countdown due.
  const std::string published = Scalar("SELECT datetime(?, '-3 days')", {Variant(Now())}).Text();
  const int64_t pinned = InsertNotice({{"b", 5}, {"fbsj", published}});
  const int64_t unpinned = InsertNotice({{"b", 0}, {"fbsj", published}});
  ASSERT_NE(PostBackup().body.find("成功备份数据"), std::string::npos);
  ASSERT_NE(PostRestore().body.find("<li>成功恢复数据！"), std::string::npos);

  // Counted from the publish day to the day it moved to.
  const int64_t days = Scalar("SELECT CAST(julianday(date(fbsj)) - julianday(date(?)) AS INTEGER) FROM xinxi "
                              "WHERE id = ?",
                              {published, pinned})
                           .Integer();
  EXPECT_GE(days, 3);
  // With 3 days passed, 5 becomes 2. The lower bound is 0, so a pin that ran out long ago does not
  // go negative.
  EXPECT_EQ(Count("SELECT b FROM xinxi WHERE id = ?", {pinned}), std::max<int64_t>(0, 5 - days));
  // A notice with b = 0 keeps its publish date, which shows that the countdown moves the date of
  // pinned rows only.
  EXPECT_EQ(Scalar("SELECT fbsj FROM xinxi WHERE id = ?", {unpinned}).Text(), published);

  // Set up only after the restore, so that it watches the writer in use after the swap and the
  // restore's own countdown is not included.
  WriterStatements statements(Db());
  EXPECT_EQ(Get("/index.asp").Send().status, 200);
  EXPECT_EQ(statements.Starting("UPDATE xinxi"), 0u);
  EXPECT_EQ(ErrorLog(), "");
}

// Eight clients keep asking while three restores run one after another. Odd-numbered clients open
// the notice, which adds views, and even-numbered ones open the home page, so both counting and
// plain reading cross each swap.
TEST_F(RestorePage, EveryReaderAndCounterGoesOnWhileItRestores) {
  const int64_t id = InsertNotice();
  ASSERT_NE(PostBackup().body.find("成功备份数据"), std::string::npos);
  LiveServer server(host(), 8);
  std::atomic<bool> stop{false};
  std::atomic<int> answers{0}, failed{0};
  std::vector<std::thread> clients;
  for (int t = 0; t < 8; ++t)
    clients.emplace_back([&, t] {
      while (!stop) {
        const PageResult r = t % 2 ? Get("/xinfo.asp").Query("dick", std::to_string(id)).SendOverHttp(server)
                                   : Get("/index.asp").SendOverHttp(server);
        ++answers;
        if (r.status != 200) ++failed;
      }
    });
  // From here until the joins the checks are EXPECT. An ASSERT would return while the clients are
  // still running, and destroying a joinable std::thread ends the whole process.
  for (int i = 0; i < 3; ++i) EXPECT_NE(PostRestore().body.find("<li>成功恢复数据！"), std::string::npos);
  stop = true;
  for (std::thread& c : clients) c.join();
  // Without this the test would also pass if no client had received an answer.
  EXPECT_GT(answers, 0);
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(Scalar("PRAGMA integrity_check").Text(), "ok");
  // Views after the restore count on the restored file, each once.
  StorePendingViews();
  // Taken after the clients' remaining views have been stored, so the difference measured below
  // comes from the next five requests alone.
  const int64_t before = Scalar("SELECT llcs FROM xinxi WHERE id = ?", {id}).Integer();
  for (int i = 0; i < 5; ++i) Get("/xinfo.asp").Query("dick", std::to_string(id)).SendOverHttp(server);
  StorePendingViews();
  EXPECT_EQ(Scalar("SELECT llcs FROM xinxi WHERE id = ?", {id}).Integer(), before + 5);
  EXPECT_EQ(ErrorLog(), "");
}

// How many descriptors of this process are open on `file`.
int OpenDescriptors(const fsys::path& file) {
  int open = 0;
  std::error_code ec;
  // Linux lists a process's open descriptors here as links. With `ec` given, a folder that cannot
  // be opened yields an empty range and a count of 0 instead of an exception.
  for (const fsys::directory_entry& fd : fsys::directory_iterator("/proc/self/fd", ec)) {
    std::error_code gone;
    // equivalent() follows the link and compares the files themselves, so the spelling of the path
    // does not matter. A descriptor closed in the meantime, or one that is no file, sets `gone`
    // and is not counted.
    if (fsys::equivalent(fd.path(), file, gone)) ++open;
  }
  return open;
}

// Guestbook posts go on from before a restore to after it. The restore's
// check of the backup is held up (the test keeps the backup locked, so its
// first read waits) while posts come: each post begun meanwhile is in the
// restored file if it was answered as stored, or was refused with the
// page's own message.
TEST_F(RestorePage, NoPostAnsweredWhileItChecksIsLost) {
  SetInstallation("GuestbookSeconds", "0");
  ASSERT_NE(PostBackup().body.find("成功备份数据"), std::string::npos);
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open_v2(Backup().c_str(), &holder, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  // The open exclusive transaction keeps other connections from reading the backup. It lasts until
  // the test ends it, so the restore is stopped at a known point and not by chance timing.
  ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; SELECT count(*) FROM gbook;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  // Taken after the holder has opened the file, so its own descriptors are part of the baseline
  // and a higher count means that somebody else has opened the backup too.
  const int held_open = OpenDescriptors(Backup());

  struct Answered {
    std::string memo;
    bool while_checking;
    std::string body;
  };
  // Three writers and eight later posters append to `answers`. The lock covers only the append,
  // not the request, so the posts really overlap.
  std::mutex answers_mutex;
  std::vector<Answered> answers;
  const auto post = [&](const std::string& address, const std::string& memo, bool while_checking) {
    const PageResult r =
        Post("/gbookchk.asp").RemoteAddress(address).Form("gbook", "0").Form("memo", memo).Send();
    std::lock_guard lock(answers_mutex);
    answers.push_back({memo, while_checking, r.body});
  };
  std::atomic<bool> stop{false};
  std::vector<std::thread> writers;
  for (int t = 0; t < 3; ++t)
    writers.emplace_back([&, t] {
      // `stop` is looked at before each post, so one already under way is finished and recorded.
      // The last part of the address runs from 1 to 250 and then starts again, which keeps it a
      // valid number.
      for (int i = 0; !stop; ++i)
        post("10.7." + std::to_string(t) + "." + std::to_string(i % 250 + 1),
             "恢复时的留言 " + std::to_string(t) + "-" + std::to_string(i), false);
    });

  PageResult restore;
  std::thread restoring([&] { restore = PostRestore(); });
  // The check has begun once the restore has the backup open as well.
  bool began = false;
  // `>` binds tighter than `=`, so `began` takes the result of the comparison. The wait is limited
  // to about 5 seconds, so a restore that never opens the backup fails the check below and does
  // not hang the test.
  for (int waited = 0; !(began = OpenDescriptors(Backup()) > held_open) && waited < 5000; waited += 5)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_TRUE(began);
  std::vector<std::thread> checking;
  for (int t = 0; t < 8; ++t) {
    // Each thread gets a copy of `post`, but its captures still refer to `answers` and the mutex,
    // so all of these threads must be joined before the function ends. The 80 ms steps spread the
    // eight posts over the time the check is held up.
    checking.emplace_back(post, "10.8.0." + std::to_string(t + 1), "检查时的留言 " + std::to_string(t), true);
    std::this_thread::sleep_for(std::chrono::milliseconds(80));
  }
  sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
  // COMMIT alone does not let the restore go on: in exclusive locking mode SQLite keeps the file
  // lock after a transaction ends. Closing the handle gives it up.
  sqlite3_close(holder);
  restoring.join();
  for (std::thread& c : checking) c.join();
  // The writers go on a little longer, so that posts also arrive after the restore has ended.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  stop = true;
  for (std::thread& w : writers) w.join();

  EXPECT_NE(restore.body.find(Box("<li>成功恢复数据！")), std::string::npos) << restore.body;
  int while_checking = 0, stored = 0;
  // All threads have been joined by now, so the list is read without the mutex.
  for (const Answered& a : answers) {
    // The three writers may have been answered before the restore began, and such posts rightly go
    // with the old content. Only the eight sent during the check are judged.
    if (!a.while_checking) continue;
    ++while_checking;
    if (a.body.find("留言成功") != std::string::npos) {
      ++stored;
      // Each memo text is used once, so a count of 1 rules out both a lost post and one carried
      // over twice.
      EXPECT_EQ(Count("SELECT COUNT(*) FROM gbook WHERE gbook1 = ?", {a.memo}), 1) << a.memo;
    } else {
      EXPECT_NE(a.body.find("系统忙，留言没有发表，请稍后再试！"), std::string::npos) << a.body;
    }
  }
  EXPECT_EQ(while_checking, 8);
  // Refusing every post would satisfy the loop above, so at least one must have been stored.
  EXPECT_GT(stored, 0);
}

// The day's first home page while a restore holds the write turn (its
// copy held up: the test keeps the backup locked) answers without waiting
// for the turn; the countdown it leaves is no failure.
TEST_F(RestorePage, TheHomePageLeavesTheCountdownToTheNextVisitWhileItRestores) {
  ASSERT_NE(PostBackup().body.find("成功备份数据"), std::string::npos);
  const std::string published = Scalar("SELECT datetime(?, '-3 days')", {Variant(Now())}).Text();
  // Inserted after the backup, so the countdown is due in the live file, and the row will be gone
  // once the restore has finished.
  const int64_t pinned = InsertNotice({{"b", 5}, {"fbsj", published}});
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open_v2(Backup().c_str(), &holder, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; SELECT count(*) FROM gbook;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  const int held_open = OpenDescriptors(Backup());
  // On the writer's handle of the live file, which the restore keeps until its swap.
  WriterStatements statements(Db());

  PageResult restore;
  std::thread restoring([&] { restore = PostRestore(); });
  bool began = false;
  for (int waited = 0; !(began = OpenDescriptors(Backup()) > held_open) && waited < 5000; waited += 5)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_TRUE(began);
  const PageResult home = Get("/index.asp").Send();
  // The pin days and the log are read while the restore is still held up. After the swap this
  // notice no longer exists, so the values are kept here and checked after the join.
  const int64_t pin_days = Count("SELECT b FROM xinxi WHERE id = ?", {pinned});
  const std::string log = ErrorLog();
  sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(holder);
  restoring.join();

  EXPECT_EQ(home.status, 200);
  EXPECT_EQ(pin_days, 5);
  EXPECT_EQ(statements.Starting("UPDATE xinxi"), 0u);
  EXPECT_EQ(log, "");
  EXPECT_NE(restore.body.find(Box("<li>成功恢复数据！")), std::string::npos) << restore.body;
}

// Reads while the restore's copy is held up: answered with the old data
// before the restore ends.
TEST_F(RestorePage, PagesReadWhileItCopiesAreAnsweredFromTheOldFile) {
  const int64_t id = InsertNotice({{"biaoti", "备份时的标题"}});
  ASSERT_NE(PostBackup().body.find("成功备份数据"), std::string::npos);
  Db().Execute("UPDATE xinxi SET biaoti = '恢复前的标题' WHERE id = ?", {id});
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open_v2(Backup().c_str(), &holder, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; SELECT count(*) FROM gbook;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  const int held_open = OpenDescriptors(Backup());
  std::atomic<bool> restored{false};
  PageResult restore;
  // `restored` is set only after the page has answered, so while it is false the restore request
  // has not finished.
  std::thread restoring([&] { restore = PostRestore(); restored = true; });
  bool began = false;
  for (int waited = 0; !(began = OpenDescriptors(Backup()) > held_open) && waited < 5000; waited += 5)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_TRUE(began);
  std::atomic<bool> read{false};
  bool read_before_end = false;
  std::string home, detail;
  std::thread reading([&] {
    home = Get("/index.asp").Send().body;
    detail = Get("/xinfo.asp").Query("dick", std::to_string(id)).Send().body;
    // Evaluated after both pages have been answered: true means that neither had to wait for the
    // restore to end.
    read_before_end = !restored;
    read = true;
  });
  // Pages that waited for the restore could not finish while the holder keeps its lock. After
  // about 4 seconds the holder lets go anyway, so that fault shows as a failed check and not as a
  // deadlock.
  for (int waited = 0; !read && waited < 4000; waited += 5) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(holder);
  restoring.join();
  reading.join();
  EXPECT_TRUE(read_before_end);
  EXPECT_NE(detail.find("恢复前的标题"), std::string::npos);
  EXPECT_NE(restore.body.find(Box("<li>成功恢复数据！")), std::string::npos) << restore.body;
  EXPECT_EQ(Title(id), "备份时的标题");
}

// One refused restore: `prepare` alters the site after a good backup was made, `form` is posted
// along with the action, and `answer` is text the page must contain.
struct Unsound {
  const char* name;
  std::function<void(RestorePage&)> prepare;
  KeyValues form;
  const char* answer;
  // GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
  // bytes of the struct.
  friend void PrintTo(const Unsound& c, std::ostream* os) { *os << c.name; }
};

class UnsoundRestore : public RestorePage, public ::testing::WithParamInterface<Unsound> {};

TEST_P(UnsoundRestore, LeavesTheLiveFileAsItWas) {
  const Unsound& c = GetParam();
  const int64_t id = InsertNotice({{"biaoti", "备份时的标题"}});
  ASSERT_NE(PostBackup().body.find("成功备份数据"), std::string::npos);
  // The live title now differs from the one in the backup, so Title() tells an untouched file from
  // a restored one.
  Db().Execute("UPDATE xinxi SET biaoti = '当前的标题' WHERE id = ?", {id});
  // Has to follow PostBackup, which would otherwise overwrite the altered file with a good one.
  c.prepare(*this);

  PageCall call = admin.Post("/admin/admin_Redata.asp").Form("action", "Restore");
  for (const auto& [key, value] : c.form) call.Form(key, value);
  const PageResult r = call.Send();
  EXPECT_NE(r.body.find(c.answer), std::string::npos) << r.body;
  EXPECT_EQ(r.body.find("成功恢复数据"), std::string::npos);
  EXPECT_EQ(Title(id), "当前的标题");
  EXPECT_EQ(Scalar("PRAGMA user_version").Integer(), kSiteSchemaVersion);
  // The trigger, view and table cases all name their object `planted`, so one query covers them.
  // An added column has no entry of its own in sqlite_schema.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM sqlite_schema WHERE name = 'planted'"), 0);
  EXPECT_FALSE(fsys::exists(SiteRoot() / "DataBackup" / "#restore#.tmp"));
}

// For cases whose backup stays good, so that the posted paths are the only ground for refusal.
void Nothing(RestorePage&) {}

const KeyValues kShown = {{"backpath", "../DataBackup/#databack#.asp"}, {"DBpath", "../data/#data#.asp"}};
const char* const kNoBackup = "<li>备份目录下并无您的备份文件！";
const char* const kUnsoundBox = "<li>备份文件不是本站可用的数据库，未作恢复！";

// Changing a table, index, trigger or view leaves user_version as it was. The cases that do so on
// a current backup can therefore be caught only by comparing the schema itself, not by its version
// number.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnsoundRestore,
    ::testing::Values(
        Unsound{"Garbage",
                [](RestorePage& t) { std::ofstream(t.Backup(), std::ios::trunc) << "not a database at all"; }, kShown,
                kUnsoundBox},
        Unsound{"LaterSchema", [](RestorePage& t) { OnFile(t.Backup(), "PRAGMA user_version = 99"); }, kShown,
                kUnsoundBox},
        Unsound{"NotThisSite",
                [](RestorePage& t) { OnFile(t.Backup(), "DROP TABLE gbook"); }, kShown, kUnsoundBox},
        Unsound{"ExtraColumn",
                [](RestorePage& t) { OnFile(t.Backup(), "ALTER TABLE gbook ADD COLUMN planted TEXT"); }, kShown,
                kUnsoundBox},
        Unsound{"OtherColumnType",
                [](RestorePage& t) {
                  // Dropping a table drops its indexes too, so ip_range is created again here.
                  // That leaves the column declarations as the difference, which a check of names
                  // alone would pass over.
                  OnFile(t.Backup(),
                         "DROP TABLE ip; CREATE TABLE ip (ip1 INTEGER NOT NULL, ip2 TEXT NOT NULL, country TEXT "
                         "COLLATE NOCASE, city TEXT COLLATE NOCASE) STRICT; CREATE INDEX ip_range ON ip (ip1, ip2);");
                },
                kShown, kUnsoundBox},
        Unsound{"ExtraTrigger",
                [](RestorePage& t) {
                  OnFile(t.Backup(),
                         "CREATE TRIGGER planted AFTER INSERT ON gbook BEGIN UPDATE SqlIn SET Kill_ip = 0; END");
                },
                kShown, kUnsoundBox},
        Unsound{"ExtraView",
                [](RestorePage& t) { OnFile(t.Backup(), "CREATE VIEW planted AS SELECT * FROM admin"); }, kShown,
                kUnsoundBox},
        Unsound{"ExtraTable", [](RestorePage& t) { OnFile(t.Backup(), "CREATE TABLE planted (a)"); }, kShown,
                kUnsoundBox},
        Unsound{"MissingIndex", [](RestorePage& t) { OnFile(t.Backup(), "DROP INDEX gbook_lx"); }, kShown,
                kUnsoundBox},
        Unsound{"OtherIndexColumns",
                [](RestorePage& t) { OnFile(t.Backup(), "DROP INDEX gbook_lx; CREATE INDEX gbook_lx ON gbook (lx)"); },
                kShown, kUnsoundBox},
        Unsound{"OlderWithATriggerOfItsOwn",
                [](RestorePage& t) {
                  // The same trigger on a version 1 file, so the refusal must also hold for a
                  // backup that needs upgrading first.
                  t.WriteOldBackup("CREATE TRIGGER planted AFTER INSERT ON gbook BEGIN UPDATE SqlIn SET Kill_ip = 0; END");
                },
                kShown, kUnsoundBox},
        Unsound{"OlderWithAnExtraColumn",
                [](RestorePage& t) { t.WriteOldBackup("ALTER TABLE xinxi ADD COLUMN planted TEXT"); }, kShown,
                kUnsoundBox},
        Unsound{"OlderTheUpgradeFailsOn",
                [](RestorePage& t) { t.WriteOldBackup("DROP TABLE xinxi; CREATE TABLE xinxi (id INTEGER PRIMARY KEY)"); },
                kShown, kUnsoundBox},
        Unsound{"Missing", [](RestorePage& t) { fsys::remove(t.Backup()); }, kShown, kNoBackup},
        Unsound{"OtherBackpath",
                [](RestorePage& t) { fsys::copy_file(t.Backup(), t.SiteRoot() / "uptupian" / "x.asp"); },
                {{"backpath", "../uptupian/x.asp"}, {"DBpath", "../data/#data#.asp"}}, kNoBackup},
        Unsound{"OtherTarget", Nothing,
                {{"backpath", "../DataBackup/#databack#.asp"}, {"DBpath", "../DataBackup/#databack#.asp"}}, kNoBackup},
        Unsound{"EmptyTarget", Nothing, {{"backpath", "../DataBackup/#databack#.asp"}, {"DBpath", ""}},
                "<li>请输入您要恢复成的数据库全名。"}));

TEST_F(RestorePage, LowerCaseActionShowsTheForm) {
  // The action is matched with its case: `restore` brings up the form, whose hidden field holds
  // the spelling that does start a restore.
  const PageResult r = admin.Post("/admin/admin_Redata.asp").Form("action", "restore").Send();
  EXPECT_NE(r.body.find("恢复全站数据库"), std::string::npos);
  EXPECT_NE(r.body.find("<input type=\"hidden\" name=\"action\" value=\"Restore\">"), std::string::npos);
}

TEST_F(RestorePage, EmptyTargetGivesBothBoxesInOrder) {
  // The backup does exist, so the second box below does not come from a missing file. An empty
  // target gives its own message and then also fails the comparison with the expected path.
  ASSERT_NE(PostBackup().body.find("成功备份数据"), std::string::npos);
  const PageResult r = admin.Post("/admin/admin_Redata.asp")
                           .Form("backpath", "../DataBackup/#databack#.asp")
                           .Form("DBpath", "")
                           .Form("action", "Restore")
                           .Send();
  EXPECT_NE(r.body.find(Box("<li>请输入您要恢复成的数据库全名。") + Box("<li>备份目录下并无您的备份文件！")),
            std::string::npos);
}

TEST_F(RestorePage, RefusesARequestFromAnotherSite) {
  const int64_t id = InsertNotice({{"biaoti", "备份时的标题"}});
  ASSERT_NE(PostBackup().body.find("成功备份数据"), std::string::npos);
  Db().Execute("UPDATE xinxi SET biaoti = '当前的标题' WHERE id = ?", {id});
  // The fields are those of a restore that would succeed, which leaves the Referer as the only
  // reason to refuse.
  const PageResult r = admin.Post("/admin/admin_Redata.asp")
                           .Form("backpath", "../DataBackup/#databack#.asp")
                           .Form("DBpath", "../data/#data#.asp")
                           .Form("action", "Restore")
                           .Header("Referer", "http://evil.example/x.html")
                           .Send();
  EXPECT_EQ(r.body, " \r\n" + std::string(kMaintenanceFormHead) + Box("<li>请求不是来自本站的管理页面，操作没有完成！") + "\r\n");
  EXPECT_EQ(Title(id), "当前的标题");
  EXPECT_EQ(ErrorLog(), "");
}

}  // namespace
}  // namespace tarvenix::testing
