// Pages whose write turn does not come within the wait for a busy file (a
// long write of someone else holds it): each answers its own failure
// message, never 200 with an empty body, logs the busy file once and
// stores nothing. All of them wait at once, so the table costs one wait.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "admin/admin_fragments.h"
#include "pages/manage/manage_fixture.h"
#include "pages/member_writes.h"
#include "support/admin_login.h"

namespace tarvenix {
namespace {

using testing::PageCall;
using testing::PageResult;

// Prepares, while the file is still free, the rows the requests name and a logged-in administrator
// browser. The table's lambdas stand outside the class and get the fixture as an argument, so what
// they read is public here.
class BusyFile : public testing::ManageTest {
 protected:
  void SetUp() override {
    ManageTest::SetUp();
    for (const char* interval : {"ReplySeconds", "GuestbookSeconds"}) SetInstallation(interval, "0");
    notice = std::to_string(InsertNotice("zhang"));
    Db().Execute("INSERT INTO shoucang (username, scid) VALUES ('zhang', ?)", {std::to_string(InsertNotice("li"))});
    // SQLite keeps the last row id per connection, so nothing may be inserted through this one
    // between the two lines.
    favourite = std::to_string(Db().LastInsertId());
    // A fatal failure inside the helper would only leave the helper; the macro makes SetUp stop as
    // well.
    ASSERT_NO_FATAL_FAILURE(testing::LogInAsAdministrator(admin));
  }

 public:
  using ManageTest::zhang_id;
  std::string notice, favourite;
  testing::Browser admin = NewBrowser();
};

PageCall Member(PageCall call, BusyFile& site) { return std::move(call.MemberLogin("zhang", site.zhang_id)); }

// One row of the table: request is called once, before the file is held, and state twice, before
// and after, so that the two texts can be compared.
struct WritingPage {
  const char* name;
  std::function<PageCall(BusyFile&)> request;
  std::string failure;  // the page's own message for a write that did not happen
  std::function<std::string(BusyFile&)> state;  // what the write changes, as text
};

// A table name cannot be bound as a parameter, so it is joined into the SQL. An equal count shows
// that no row was added or removed but would miss a changed one; the page that edits details
// therefore compares column values instead.
std::string Rows(BusyFile& s, const char* table) {
  return std::to_string(s.Count(std::string("SELECT COUNT(*) FROM ") + table));
}

const WritingPage kWritingPages[] = {
    {"xinxi_hf",
     [](BusyFile& s) {
       return Member(s.Post("/xinxi_hf.asp").Query("id", s.notice).Query("dick", "chk").Form("neirong", "还在吗？"), s);
     },
     "<li>系统忙，回复没有发表，请稍后再试！", [](BusyFile& s) { return Rows(s, "hf"); }},
    {"usereditzlchk", [](BusyFile& s) { return Member(testing::member_writes::EditDetails(s), s); },
     "<li>系统忙，资料没有修改，请稍后再试！",
     [](BusyFile& s) { return s.Scalar("SELECT name || idcard FROM [user] WHERE username = 'zhang'").Text(); }},
    {"user_zlchk", [](BusyFile& s) { return Member(s.Post("/user_zlchk.asp").Form("selectedid", s.notice), s); },
     "alert('系统忙，信息没有删除，请稍后再试！');history.back()", [](BusyFile& s) { return Rows(s, "xinxi"); }},
    {"user_scchk", [](BusyFile& s) { return Member(s.Post("/user_scchk.asp").Form("selectedid", s.favourite), s); },
     "alert('系统忙，收藏没有删除，请稍后再试！');history.back()", [](BusyFile& s) { return Rows(s, "shoucang"); }},
    {"addxinxichk", [](BusyFile& s) { return Member(testing::member_writes::PostNotice(s), s); },
     "<li>系统忙，信息没有发布，请稍后再试！", [](BusyFile& s) { return Rows(s, "xinxi"); }},
    {"gbookchk", [](BusyFile& s) { return s.Post("/gbookchk.asp").Form("gbook", "0").Form("memo", "有问题"); },
     "alert('系统忙，留言没有发表，请稍后再试！');history.back()", [](BusyFile& s) { return Rows(s, "gbook"); }},
    {"admin_addgonggaochk",
     [](BusyFile& s) {
       return s.admin.Post("/admin/addgonggaochk.asp").Form("biaoti", "新公告").Form("te", "0").Form("neirong", "内容");
     },
     std::string(fragment::admin::kNotStoredAnswer), [](BusyFile& s) { return Rows(s, "gonggao"); }},
};

TEST_F(BusyFile, EveryPageWhoseTurnDoesNotComeAnswersItsFailureMessage) {
  std::vector<HttpRequest> requests;
  std::vector<std::string> before;
  for (const WritingPage& page : kWritingPages) {
    requests.push_back(page.request(*this).Build());
    before.push_back(page.state(*this));
  }

  // Sized in advance so that each thread assigns an element of its own and the vector never
  // reallocates under them.
  std::vector<HttpResponse> answers(requests.size());
  {
    // Another writer holds the file's write turn longer than anyone waits.
    Connection holder;
    holder.Open(DatabaseFile().string());
    // Never committed, so leaving the block rolls it back and frees the file.
    Connection::Transaction held(holder);
    holder.Execute("UPDATE config SET title = title");
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < requests.size(); ++i)
      threads.emplace_back([&, i] { answers[i] = host().Handle(requests[i]); });
    // Joined inside the block because the lock has to outlast the waits; a thread destroyed
    // unjoined would also end the program.
    for (std::thread& thread : threads) thread.join();
  }

  for (std::size_t i = 0; i < requests.size(); ++i) {
    const WritingPage& page = kWritingPages[i];
    SCOPED_TRACE(page.name);
    const PageResult answer = testing::ParseAnswer(answers[i]);
    EXPECT_EQ(answer.status, 200);
    EXPECT_NE(answer.body.find(page.failure), std::string::npos) << answer.body;
    EXPECT_EQ(page.state(*this), before[i]);
  }
  const std::vector<std::string> log = ErrorLogEntries();
  // Seven pages must give exactly seven lines; a page that logged twice, or not at all, would
  // shift the count.
  EXPECT_EQ(log.size(), requests.size()) << ErrorLog();
  for (const std::string& line : log) EXPECT_TRUE(line.ends_with(": AspClassInit   database is locked")) << line;
}

}  // namespace
}  // namespace tarvenix
