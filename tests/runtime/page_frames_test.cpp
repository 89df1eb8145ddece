// The body frame, the procedure frame, resume mode and the current page,
// through small pages of this file run by the host.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <iterator>

#include "runtime/page.h"
#include "runtime/registry.h"
#include "support/site_fixture.h"

namespace tarvenix {
namespace {

// What the pages below saw, for the tests to check after the request.
struct Seen {
  bool current_page_was_this = false;
  int statements_after_redirect = 0;
  int64_t err_number = 0;
  std::string err_description;
  // Starts at -1 so that the 0 a failed procedure gives can be told from a result that was never
  // stored.
  int procedure_result = -1;
  std::string function_result = "unset";
};
// The host makes the page objects, so a test cannot reach their members; pages leave what they saw
// here instead.
Seen seen;

class FailingBody : public Page {
 public:
  using Page::Page;
  void AspClassInit() override {
    Response.Write("<p>first part</p>");
    Response.Write(Request.QueryString("more"));
    // The description ends up at the end of the log line. Without the parameter it is empty, and
    // the line stops after the blanks.
    throw ScriptError(Request.QueryString("description"));
  }
};
TARVENIX_PAGE("test_failing_body", FailingBody);

class FailingProcedure : public Page {
 public:
  using Page::Page;
  void AspClassInit() override {
    Response.Write("before ");
    // The failure ends only dick_1: "inside " is already written and stays, and "after" follows
    // it.
    dick_1();
    Response.Write("after");
    seen.procedure_result = Counted();
    seen.function_result = Named();
  }

 private:
  void dick_1() {
    Procedure("dick_1", [&] {
      Response.Write("inside ");
      throw ScriptError("除数为零");
    });
  }
  // A function that fails before it has a result gives the empty one.
  int Counted() {
    // The return type is spelled out because a lambda that only throws would be deduced as void,
    // leaving no int for Procedure to give back.
    return Procedure("Counted", []() -> int { throw ScriptError("溢出"); });
  }
  // One that had set its result keeps it.
  std::string Named() {
    std::string result;
    // The result lives outside the lambda, so what was assigned before the throw survives it and
    // is returned.
    return ProcedureWithResult("Named", result, [&] {
      result = "kept";
      throw ScriptError("类型不匹配");
    });
  }
};
TARVENIX_PAGE("test_failing_procedure", FailingProcedure);

class DeepRedirect : public Page {
 public:
  using Page::Page;
  void AspClassInit() override {
    Response.Write("dropped by the redirect");
    // The redirect has to pass three procedure frames and the body frame. If a frame took it for
    // an ordinary failure, its caller would go on and raise the counter.
    first();
    ++seen.statements_after_redirect;
  }

 private:
  void first() {
    Procedure("first", [&] {
      second();
      ++seen.statements_after_redirect;
    });
  }
  void second() {
    Procedure("second", [&] {
      third();
      ++seen.statements_after_redirect;
    });
  }
  void third() {
    Procedure("third", [&] {
      Response.Redirect("login.asp");
      ++seen.statements_after_redirect;
    });
  }
};
TARVENIX_PAGE("test_deep_redirect", DeepRedirect);

class ResumingPage : public Page {
 public:
  using Page::Page;
  void AspClassInit() override {
    // Each lambda stands for one statement: a failure skips the rest of that step and the next one
    // runs. The ending of the page is skipped the same way, so the step after End still runs and
    // reads its number, while the last text no longer reaches the answer.
    Resume({
        [&] { Response.Write("one "); },
        [&] { throw ScriptError("对象不支持此属性或方法"); },
        [&] { seen.err_description = Err.Description; },
        [&] { Response.Write("two"); },
        [&] { Response.End(); },
        [&] { seen.err_number = Err.Number; },
        [&] { Response.Write(" never sent"); },
    });
  }
};
TARVENIX_PAGE("test_resuming", ResumingPage);

class WhoIsCurrent : public Page {
 public:
  using Page::Page;
  void AspClassInit() override { seen.current_page_was_this = CurrentPage() == this; }
};
TARVENIX_PAGE("test_who_is_current", WhoIsCurrent);

// Leaves a change uncommitted and a record set open, then ends.
class LeavesWorkOpen : public Page {
 public:
  using Page::Page;
  void AspClassInit() override {
    conn.Open(Server.MapPath("data/#data#.asp"));
    // Emplaced here, not at construction, because the connection has to be open first.
    transaction.emplace(conn);
    conn.Execute("UPDATE config SET title = 'never committed'");
    Rs.Open("SELECT * FROM config", conn);
    // Leaves the body at once with the transaction uncommitted and the record set open, so
    // releasing both is left to the end of the request.
    Response.End();
  }

 private:
  // As a member of the derived class it is destroyed before anything Page itself holds.
  std::optional<Connection::Transaction> transaction;
};
TARVENIX_PAGE("test_leaves_work_open", LeavesWorkOpen);

class PageFrames : public testing::SiteTest {
 protected:
  void SetUp() override {
    SiteTest::SetUp();
    // Every test starts from the defaults, since `seen` would otherwise keep what an earlier
    // test's page stored.
    seen = Seen{};
  }
};

TEST_F(PageFrames, FailingBodyAnswersWhatItWroteAndLogsOneBodyLine) {
  auto r = Get("/test_failing_body.asp").Query("more", "<b>第二部分</b>").Query("description", "类型不匹配").Send();
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body, "<p>first part</p><b>第二部分</b>");
  EXPECT_EQ(ErrorLogEntries(), std::vector<std::string>{"\\test_failing_body: AspClassInit   类型不匹配"});
}

TEST_F(PageFrames, LogLineIsGbkWithLocalTimeAndCrLf) {
  Get("/test_failing_body.asp").Query("description", "类型不匹配").Send();
  std::ifstream in(ErrorLogFile(), std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // "类型不匹配" in code page 936.
  EXPECT_NE(bytes.find("\xC0\xE0\xD0\xCD\xB2\xBB\xC6\xA5\xC5\xE4\r\n"), std::string::npos);
  // substr throws when its start lies past the end, so a short file has to stop the test here.
  ASSERT_GE(bytes.size(), 23u);
  // The time takes the first 19 bytes, 0 to 18; four blanks and the backslash before the page name
  // follow.
  EXPECT_EQ(bytes.substr(19, 5), "    \\");
}

TEST_F(PageFrames, EmptyDescriptionEndsWithTheContextBlanks) {
  Get("/test_failing_body.asp").Send();
  EXPECT_EQ(ErrorLogEntries(), std::vector<std::string>{"\\test_failing_body: AspClassInit   "});
}

TEST_F(PageFrames, FailingProcedureLogsUnderItsNameAndTheBodyGoesOn) {
  auto r = Get("/test_failing_procedure.asp").Send();
  EXPECT_EQ(r.body, "before inside after");
  // Entries come in the order of the calls. A procedure's line has its name right after the colon
  // and two blanks before the description; a body's line has a blank after the colon and three
  // before the description.
  EXPECT_EQ(ErrorLogEntries(), (std::vector<std::string>{
                                   "\\test_failing_procedure:dick_1  除数为零",
                                   "\\test_failing_procedure:Counted  溢出",
                                   "\\test_failing_procedure:Named  类型不匹配",
                               }));
  // The failure gave the empty int, which replaced the initial -1.
  EXPECT_EQ(seen.procedure_result, 0);
  EXPECT_EQ(seen.function_result, "kept");
}

TEST_F(PageFrames, RedirectThreeCallsDeepStopsEveryCallerWithoutALogLine) {
  auto r = Get("/test_deep_redirect.asp").Send();
  EXPECT_EQ(r.status, 302);
  EXPECT_EQ(r.location, "login.asp");
  EXPECT_EQ(r.body.find("dropped"), std::string::npos);
  // Four statements could have raised this: one after the redirect itself and one after each of
  // the three calls leading to it.
  EXPECT_EQ(seen.statements_after_redirect, 0);
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(PageFrames, ResumeModeSkipsFailuresAndTheEndWithoutLogging) {
  auto r = Get("/test_resuming.asp").Send();
  EXPECT_EQ(r.body, "one two");
  EXPECT_EQ(seen.err_description, "对象不支持此属性或方法");
  // The number is that of the page's end, not of the earlier script failure, so Err follows the
  // latest skipped step.
  EXPECT_EQ(seen.err_number, PageEndedSignal::kNumber);
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(PageFrames, PageIsCurrentWhileItsRequestRunsAndOnlyThen) {
  Get("/test_who_is_current.asp").Send();
  EXPECT_TRUE(seen.current_page_was_this);
  // Checked after Send has returned, when the page must no longer be registered as current.
  EXPECT_EQ(CurrentPage(), nullptr);
}

TEST_F(PageFrames, WhatAPageLeftOpenIsReleasedWhenItsRequestEnds) {
  Get("/test_leaves_work_open.asp").Send();
  // Its transaction was rolled back and holds no lock: this write goes through.
  EXPECT_EQ(Scalar("SELECT title FROM config").Text(), "澄岭信息网");
  // One row changed shows that the write went through; a transaction still open on the page's
  // connection would block it.
  EXPECT_EQ(Db().Execute("UPDATE config SET tel = '123'"), 1);
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(PageFrames, LogsUnderTheRegisteredSpellingWhateverTheRequestUsed) {
  // The path differs from the registered name in case only: the page is still found, and the log
  // shows the spelling given to TARVENIX_PAGE.
  Get("/TEST_Failing_Body.ASP").Query("description", "x").Send();
  EXPECT_EQ(ErrorLogEntries(), std::vector<std::string>{"\\test_failing_body: AspClassInit   x"});
}

}  // namespace
}  // namespace tarvenix
