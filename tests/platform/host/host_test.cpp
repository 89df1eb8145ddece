/*
 * Checks Host without a network: a test registers lambdas in pages_ under page addresses, hands a
 * built HttpRequest to Handle and inspects the HttpResponse it gets back. The host reaches those
 * lambdas through the callback set in MakeHost, which looks the address up anew for each request,
 * and it takes static files from a site root in a temporary folder. Besides the fixture tests,
 * plain ones check PageAddressOf and Host::RouteOf, which need no host at all. Page text is GBK
 * inside the host, so expectations with Chinese text go through Text first.
 */
#include "platform/host/host.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "host_test_support.h"
#include "platform/text/gbk.h"

namespace tarvenix {
namespace {

namespace fs = std::filesystem;
using testing_host::Get;
using testing_host::PostForm;
using testing_host::TempFolder;

using PageBody = std::function<void(HostObjects&)>;

// A site root in a temporary folder and a host whose pages are the test's
// own functions, registered by address.
class HostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The root lies one level below the temporary folder, so a test can put a file beside the
    // site, outside the root, and still have it removed at the end.
    root_ = folder_.path() / "site";
    fs::create_directories(root_);
  }

  // Replaces the host of an earlier call, whose sessions go with it; the returned reference holds
  // until the next call. Pages may be registered before or after, since the callback reads pages_
  // at request time.
  Host& MakeHost(std::chrono::seconds session_idle = std::chrono::minutes(20)) {
    HostConfig config;
    config.site_root = root_;
    config.session_idle = session_idle;
    config.hidden_files = {root_ / "tarvenix.secret"};
    host_ = std::make_unique<Host>(config, [this](HostObjects& objects) {
      addresses_.push_back(objects.address);
      auto page = pages_.find(objects.address);
      // False means that no page has this address. The host then answers 404 or, for a name
      // without extension, may still find a file.
      if (page == pages_.end()) return false;
      page->second(objects);
      return true;
    });
    return *host_;
  }

  // Creates a host with the default idle time on first use. A test that wants other settings, or
  // that uses host_ directly, must call MakeHost itself beforehand.
  HttpResponse Handle(HttpRequest request) {
    if (!host_) MakeHost();
    return host_->Handle(std::move(request));
  }

  // The answer's body as the browser reads it.
  static std::string Text(const HttpResponse& answer) { return GbkToUtf8(answer.Body()); }

  // "name=value" of a Set-Cookie line, as a browser sends it back.
  static std::string CookieSentBack(const HttpResponse& answer, std::string_view name) {
    // The "=" is part of the prefix, so "dick" does not match a cookie called "dick2". The cut at
    // the first semicolon turns "a=b; HttpOnly" into "a=b"; a line without attributes is returned
    // whole.
    for (const std::string& line : answer.Headers("Set-Cookie"))
      if (line.starts_with(std::string(name) + "=")) return line.substr(0, line.find(';'));
    return {};
  }

  // Declared first and so destroyed last: the host, and the map its callback reads, are gone
  // before the folder is deleted.
  TempFolder folder_;
  fs::path root_;
  std::map<std::string, PageBody> pages_;
  std::vector<std::string> addresses_;
  std::unique_ptr<Host> host_;
};

// An empty address means that the path names no page. An .asp ending is dropped in any letter
// case, the rest is lowered, and a path ending in a slash gets "index": "/admin/" becomes
// "admin/index". Another extension, a dot name or a missing leading slash gives "".
TEST(PageAddress, OfDecodedPaths) {
  struct Case {
    const char* path;
    const char* address;
  } cases[] = {
      {"/", "index"},
      {"/loginchk.asp", "loginchk"},
      {"/loginchk", "loginchk"},
      {"/Admin/Login.ASP", "admin/login"},
      {"/admin/", "admin/index"},
      {"/getpwD2", "getpwd2"},
      {"/css.CSS", ""},
      {"/images/logo.gif", ""},
      {"/.asp", ""},
      {"/../x.asp", ""},
      {"/.git/x", ""},
      {"relative.asp", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(PageAddressOf(c.path), c.address) << c.path;
}

TEST_F(HostTest, PageAddressesInAnySpellingReachTheirPage) {
  pages_["admin/login"] = [](HostObjects& h) { h.response.Write("login"); };
  pages_["index"] = [](HostObjects& h) { h.response.Write("home"); };
  // %2E is an escaped dot, so the last spelling matches only if the path is decoded before its
  // extension is looked at.
  for (const char* target : {"/admin/login.asp", "/Admin/Login.ASP", "/ADMIN/LOGIN?x=1", "/admin/login%2Easp"}) {
    HttpResponse answer = Handle(Get(target));
    EXPECT_EQ(answer.status, 200) << target;
    EXPECT_EQ(answer.body, "login") << target;
  }
  EXPECT_EQ(Handle(Get("/")).body, "home");
  EXPECT_EQ(Handle(Get("/index.asp")).body, "home");
}

TEST_F(HostTest, UnknownPagesAre404AndNeverServedAsFiles) {
  // The stream is a temporary, closed at the end of the statement, so the text is on disk before
  // the first request. The file exists but no page is registered for it: its source must not be
  // sent instead.
  std::ofstream(root_ / "secret.asp") << "<% source %>";
  std::ofstream(root_ / "notes") << "plain file without extension";
  EXPECT_EQ(Handle(Get("/nosuch.asp")).status, 404);
  EXPECT_EQ(Handle(Get("/nosuch")).status, 404);
  EXPECT_EQ(Handle(Get("/secret.asp")).status, 404);
  EXPECT_EQ(Handle(Get("/admin/")).status, 404);
  // A name without extension that is no page may be a file ("inc/djcss").
  HttpResponse file = Handle(Get("/Notes"));
  // "/Notes" has the page address "notes", which the callback declines; the file is then found
  // although its name differs in letter case.
  EXPECT_EQ(file.status, 200);
  EXPECT_EQ(file.Body(), "plain file without extension");
}

TEST_F(HostTest, ChineseValuesRoundTripThroughQueryFormAndCookie) {
  // Each value comes from a different source, and the bars show which one went wrong if the texts
  // do not match.
  pages_["echo"] = [](HostObjects& h) {
    h.response.Write(h.request.QueryString("q") + "|" + h.request.Form("f") + "|" +
                     h.request.Cookies("dick", "username"));
  };
  pages_["login"] = [](HostObjects& h) { h.response.Cookies("dick", "username", h.request.Form("name")); };

  HttpResponse login = Handle(PostForm("/login.asp", "name=%D5%C5%C8%FD"));  // 张三 in GBK
  std::string cookie = CookieSentBack(login, "dick");
  ASSERT_FALSE(cookie.empty());

  // The query holds the GBK bytes of 你好. In the form, the plus sign stands for a space and %21 for
  // the exclamation mark, hence "中文 !".
  HttpResponse echo = Handle(PostForm("/echo.asp?q=%C4%E3%BA%C3", "f=%D6%D0%CE%C4+%21", {{"Cookie", cookie}}));
  EXPECT_EQ(Text(echo), "你好|中文 !|张三");
  EXPECT_EQ(echo.Header("Content-Type"), "text/html; charset=gb2312");
}

TEST_F(HostTest, RedirectKeepsCookiesAndDropsTheBody) {
  pages_["loginchk"] = [](HostObjects& h) {
    h.response.Write("<html>written before</html>");
    h.response.Cookies("dick", "username", "abc");
    h.response.Redirect("index.asp");  // the signal reaches the host here
  };
  HttpResponse answer = Handle(Get("/loginchk.asp"));
  EXPECT_EQ(answer.status, 302);
  EXPECT_EQ(answer.Header("Location"), "index.asp");
  EXPECT_EQ(answer.body, "");
  // The cookie holds a key and its value, so the pair has two equals signs: the cookie's name ends
  // at the first.
  EXPECT_EQ(CookieSentBack(answer, "dick"), "dick=username=abc");
}

TEST_F(HostTest, PageFailurePastItsFrameGivesPlain500AndGoesToStderr) {
  pages_["broken"] = [](HostObjects& h) {
    h.response.Write("partial");
    throw std::runtime_error("no such table: xinxi_secret_detail");
  };
  ::testing::internal::CaptureStderr();
  HttpResponse answer = Handle(Get("/broken.asp"));
  // Ends the capture started before the request. Handle runs the page on this thread, so the
  // message is already written when it returns.
  std::string logged = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(answer.status, 500);
  // The visitor learns neither the error text nor what the page had written before it threw; the
  // message is expected in the log alone.
  EXPECT_EQ(answer.Body().find("xinxi_secret_detail"), std::string::npos);
  EXPECT_EQ(answer.Body().find("partial"), std::string::npos);
  EXPECT_NE(logged.find("no such table: xinxi_secret_detail"), std::string::npos);
}

TEST_F(HostTest, PageFolderIsTheBaseOfMapPath) {
  std::string mapped;
  pages_["admin/sqladmin"] = [&](HostObjects& h) { mapped = h.server.MapPath("../data/#data#.asp"); };
  Handle(Get("/admin/sqladmin.asp"));
  // From the folder "admin", ".." leads to the root and then to "data". The expected root is
  // resolved as well, because the temporary folder may itself be reached through a link.
  EXPECT_EQ(fs::path(mapped), fs::weakly_canonical(root_) / "data" / "#data#.asp");
}

TEST_F(HostTest, StaticFilesByAnyLetterCaseWithTypeAndNosniff) {
  std::ofstream(root_ / "1.CSS") << "a{}";
  fs::create_directories(root_ / "Images");
  std::ofstream(root_ / "Images" / "Logo.GIF") << "GIF89a";
  std::ofstream(root_ / "indexjs.js") << "document.write('x');";
  std::ofstream(root_ / "bank.htm") << "<html></html>";
  std::ofstream(root_ / "readme.weird") << "?";
  fs::create_directories(root_ / "inc");
  std::ofstream(root_ / "inc" / "djcss") << "td{}";
  // The dot belongs to the folder, not to the file name, so "notes" must still count as a name
  // without extension.
  fs::create_directories(root_ / "v1.2");
  std::ofstream(root_ / "v1.2" / "notes") << "n";

  struct Case {
    const char* target;
    const char* type;
    const char* body;
  } cases[] = {
      {"/1.CSS", "text/css", "a{}"},
      {"/1.css", "text/css", "a{}"},
      {"/images/logo.gif", "image/gif", "GIF89a"},
      {"/IMAGES/LOGO.GIF?v=2", "image/gif", "GIF89a"},
      {"/indexJS.js", "application/javascript", "document.write('x');"},
      {"/Bank.HTM", "text/html", "<html></html>"},
      {"/readme.weird", "application/octet-stream", "?"},
      {"/inc/djcss", "text/css", "td{}"},
      {"/Inc/DJCSS", "text/css", "td{}"},
      {"/v1.2/notes", "application/octet-stream", "n"},
      {"http://www.example.cn/1.css", "text/css", "a{}"},
  };
  for (const Case& c : cases) {
    HttpResponse answer = Handle(Get(c.target));
    EXPECT_EQ(answer.status, 200) << c.target;
    EXPECT_EQ(answer.Header("Content-Type"), c.type) << c.target;
    EXPECT_EQ(answer.Header("X-Content-Type-Options"), "nosniff") << c.target;
    EXPECT_EQ(answer.Body(), c.body) << c.target;
  }
}

TEST_F(HostTest, ChangedFileIsServedAnew) {
  std::ofstream(root_ / "a.css") << "old";
  EXPECT_EQ(Handle(Get("/a.css")).Body(), "old");
  // The new text also differs in length, so the two versions can be told apart even if both writes
  // get the same file time.
  std::ofstream(root_ / "a.css") << "newer content";
  // Both spellings must give the new text, so nothing kept under one of them may outlive the
  // change. After the removal below, a kept copy must not be served either.
  EXPECT_EQ(Handle(Get("/A.css")).Body(), "newer content");
  EXPECT_EQ(Handle(Get("/a.css")).Body(), "newer content");
  fs::remove(root_ / "a.css");
  EXPECT_EQ(Handle(Get("/a.css")).status, 404);
}

TEST_F(HostTest, PathsTheSiteKeepsToItselfAre404WhateverTheSpelling) {
  folder_.Write("site/data/#data#.asp", "database");
  folder_.Write("site/data/notes.txt", "x");
  folder_.Write("site/DataBackup/#databack#.asp", "backup");
  folder_.Write("site/temp.mdb", "work file");
  folder_.Write("site/AspToDllLog.Log", "log");
  folder_.Write("site/tarvenix.secret", "secret");
  folder_.Write("site/.htaccess", "dot file");
  folder_.Write("site/css/.git/config", "dot folder");
  folder_.Write("site/uptupian/.keep", "");
  folder_.Write("site/css/site.css", "fine");
  folder_.Write("outside.txt", "outside the root");
  // This link leads to the parent of the root. The next one stays inside the root but gives the
  // withheld "data" folder another name, and the third is a link to a single outside file.
  fs::create_directory_symlink(folder_.path(), root_ / "link-out");
  fs::create_directory_symlink(root_ / "data", root_ / "pictures");
  fs::create_symlink(folder_.path() / "outside.txt", root_ / "outside-link.txt");

  // Shows that this site does serve files, so the 404s below come from the rules and not from a
  // broken setup.
  ASSERT_EQ(Handle(Get("/css/site.css")).status, 200);
  // Escapes used here: %23 is "#", which would otherwise begin a fragment, %64 is "d", %2e a dot,
  // %2f a slash, %5c a backslash and %00 a zero byte. Folders get no listing, and broken escapes
  // answer just like a file that does not exist.
  for (const char* target : {
           "/data/%23data%23.asp",     "/DATA/%23DATA%23.ASP",    "/data/notes.txt",
           "/Data/Notes.TXT",          "/%64ata/notes.txt",       "//data/notes.txt",
           "/databackup/%23databack%23.asp", "/DataBackup/%23databack%23.asp",
           "/temp.mdb",                "/TEMP.MDB",               "/asptodlllog.log",
           "/AspToDllLog.Log",         "/tarvenix.secret",       "/TARVENIX.SECRET",
           "/.htaccess",               "/css/.git/config",        "/uptupian/.keep",
           "/../outside.txt",          "/%2e%2e/outside.txt",     "/css/../../outside.txt",
           "/css/..%2f..%2foutside.txt", "/css%2F..%2F..%2Foutside.txt", "/..%5coutside.txt",
           "/css\\..\\..\\outside.txt", "/%2e%2e%5coutside.txt",  "/link-out/outside.txt",
           "/pictures/notes.txt",      "/outside-link.txt",       "/css",
           "/css/",                    "/uptupian",               "/css/site.css%00.txt",
           "/%",                       "/%zz",                    "/nothing-here.css",
       }) {
    HttpResponse answer = Handle(Get(target));
    EXPECT_EQ(answer.status, 404) << target;
    EXPECT_EQ(answer.Body().find("database"), std::string::npos) << target;
  }
}

// HEAD is accepted like GET. POST to an existing file gives 405 rather than 404, and Allow must
// then name the methods that work.
TEST_F(HostTest, MethodsOnStaticFiles) {
  std::ofstream(root_ / "a.css") << "a{}";
  HttpRequest head = Get("/a.css");
  head.method = "HEAD";
  EXPECT_EQ(Handle(head).status, 200);
  HttpRequest post = PostForm("/a.css", "x=1");
  HttpResponse refused = Handle(post);
  EXPECT_EQ(refused.status, 405);
  EXPECT_EQ(refused.Header("Allow"), "GET, HEAD");
}

// Neither target begins with a slash or a scheme, so there is no path to look up: 400, not 404.
TEST_F(HostTest, TargetThatIsNoPathIsRefused) {
  EXPECT_EQ(Handle(Get("*")).status, 400);
  EXPECT_EQ(Handle(Get("index.asp")).status, 400);
}

TEST(HostRoute, SaysOnceWhatATargetLeadsTo) {
  Route page = Host::RouteOf("http://www.example.cn/Admin/Login.ASP?x=%41");
  EXPECT_TRUE(page.IsPage());
  EXPECT_EQ(page.address, "admin/login");
  // The decoded path loses scheme, host and query but keeps its letter case; only the address is
  // lowered.
  EXPECT_EQ(page.decoded_path, "/Admin/Login.ASP");

  Route file = Host::RouteOf("/images/Logo.GIF?v=2");
  EXPECT_FALSE(file.IsPage());
  EXPECT_EQ(file.refusal, 0);
  EXPECT_EQ(file.decoded_path, "/images/Logo.GIF");

  EXPECT_EQ(Host::RouteOf("/%E4%BF%A1%E6%81%AF.asp").decoded_path, "/信息.asp");
  EXPECT_EQ(Host::RouteOf("*").refusal, 400);
  EXPECT_FALSE(Host::RouteOf("*").IsPage());
  // An escaped slash is refused although the target ends in .asp, so it must not turn into the
  // page "a/b". A broken escape gets the same 404.
  EXPECT_EQ(Host::RouteOf("/a%2Fb.asp").refusal, 404);
  EXPECT_FALSE(Host::RouteOf("/a%2Fb.asp").IsPage());
  EXPECT_EQ(Host::RouteOf("/a%zz").refusal, 404);
}

TEST_F(HostTest, AnswerIsTheSameWithTheRouteWorkedOutBeforehand) {
  // The page leaves the session alone: a new session id in Set-Cookie would make the two sets of
  // headers differ.
  pages_["echo"] = [](HostObjects& h) { h.response.Write(h.request.ServerVariables("URL") + "?" + h.request.QueryString("q")); };
  std::ofstream(root_ / "notes") << "plain file";
  // Needed because the loop calls host_ directly, past the fixture's Handle that would create it.
  MakeHost();
  for (const char* target : {"/Echo.asp?q=1", "/echo?q=2", "/notes", "/nosuch.asp", "/a%2Fb", "*", "/css.css"}) {
    HttpResponse direct = host_->Handle(Get(target));
    HttpResponse routed = host_->Handle(Get(target), Host::RouteOf(target));
    EXPECT_EQ(routed.status, direct.status) << target;
    EXPECT_EQ(routed.Body(), direct.Body()) << target;
    EXPECT_EQ(routed.headers, direct.headers) << target;
  }
  EXPECT_EQ(Text(host_->Handle(Get("/Echo.asp?q=1"), Host::RouteOf("/Echo.asp?q=1"))), "/Echo.asp?1");
}

TEST_F(HostTest, SessionValuesLastAcrossRequestsOfOneVisitor) {
  pages_["count"] = [](HostObjects& h) {
    // The value is stored as "n" but tested as "N". Were the names case-sensitive, the test would
    // find nothing each time and the second request would answer 1 instead of 2.
    int64_t n = h.session.Get("N").IsEmpty() ? 1 : h.session.Get("n").Integer() + 1;
    h.session.Set("n", Variant(n));
    h.response.Write(std::to_string(n));
  };
  HttpResponse first = Handle(Get("/count.asp"));
  EXPECT_EQ(first.body, "1");
  auto cookies = first.Headers("Set-Cookie");
  ASSERT_EQ(cookies.size(), 1u);
  EXPECT_TRUE(cookies[0].starts_with(std::string(SessionStore::kCookieName) + "="));
  EXPECT_NE(cookies[0].find("; HttpOnly"), std::string::npos);
  EXPECT_NE(cookies[0].find("SameSite=Lax"), std::string::npos);
  std::string session = CookieSentBack(first, SessionStore::kCookieName);

  HttpResponse second = Handle(Get("/count.asp", {{"Cookie", session}}));
  EXPECT_EQ(second.body, "2");
  // A visitor whose id is known is not sent the cookie again.
  EXPECT_TRUE(second.Headers("Set-Cookie").empty());

  // Another visitor, and an id the server never issued, start afresh.
  EXPECT_EQ(Handle(Get("/count.asp")).body, "1");
  HttpResponse forged = Handle(Get("/count.asp", {{"Cookie", std::string(SessionStore::kCookieName) + "=chosen"}}));
  EXPECT_EQ(forged.body, "1");
  EXPECT_EQ(CookieSentBack(forged, SessionStore::kCookieName).find("chosen"), std::string::npos);
}

TEST_F(HostTest, IdleSessionsExpire) {
  // With an idle time of zero the session has run out by the next request, so the test need not
  // sleep.
  MakeHost(std::chrono::seconds(0));
  pages_["set"] = [](HostObjects& h) { h.session.Set("admin_dick", Variant("2024-05-03 09:07:02")); };
  pages_["get"] = [](HostObjects& h) { h.response.Write(h.session.Get("admin_dick").Text()); };
  std::string session = CookieSentBack(Handle(Get("/set.asp")), SessionStore::kCookieName);
  EXPECT_EQ(Handle(Get("/get.asp", {{"Cookie", session}})).body, "");
  // The expired session is gone from the store, and merely reading a value has not started a new
  // one.
  EXPECT_EQ(host_->Sessions().Size(), 0u);
}

}  // namespace
}  // namespace tarvenix
