// The page test harness: a fresh site for every test, requests built in
// UTF-8 and sent through the page host as a browser would send them, and
// answers decoded back to UTF-8.
//
// A test derives from SiteTest (or uses it with TEST_F):
//
//   class LoginCheck : public tarvenix::testing::SiteTest {};
//
//   TEST_F(LoginCheck, WrongPasswordShowsMessage) {
//     InsertMember("zhang", "secret1");
//     PageResult r = Post("/loginchk.asp").Form("username", "zhang").Form("password", "x").Send();
//     EXPECT_EQ(r.status, 200);
//     EXPECT_NE(r.body.find("用户不存在或密码错误！"), std::string::npos);
//     EXPECT_EQ(r.CookieKey("dick", "errs"), "1");
//     EXPECT_EQ(Count("SELECT COUNT(*) FROM [user] WHERE dlcs > 0"), 0);
//   }
//
// What SetUp gives every test:
//   - a temporary folder holding `site/` (the site root, with the repository's
//     style sheets and pictures, an empty uptupian/ and DataBackup/) and a
//     fresh database at site/data/#data#.asp, made by CreateSiteDatabase
//     (first administrator "admin" with the password kAdminPassword);
//   - the installation pointed at it: root = that site, the error log in the
//     temporary folder (outside the root), the secret kTestSecret,
//     GuardContactQQ = kGuardContactQQ, ViewFlushMilliseconds an hour (views
//     of notices are stored when the test calls StorePendingViews from
//     includes/view_flusher.h). Everything is restored in TearDown;
//     SetInstallation() changes one value for the rest of the test;
//   - a Host that runs the registered pages (RunRegisteredPage) and serves
//     the site's static files.
//
// Requests: Get(path) / Post(path) start a PageCall. Query(), Form() and
// Cookie keys take UTF-8 and are sent GBK-encoded; RawQuery() and Body()
// send bytes as given (multipart uploads: Body(bytes, "multipart/form-data;
// boundary=...")). Defaults: Host header kServerName, peer 127.0.0.1, no
// referer, no cookies. Send() runs it through Host::Handle; SendOverHttp()
// sends the same request over a real socket to a LiveServer (see below).
//
// Answers (PageResult): status, headers, the Location, Set-Cookie parsed
// into cookies with their keys (decoded from GBK), the body decoded from GBK
// (`body`) and as sent (`raw_body`).
//
// Multi-step flows: a Browser keeps the cookies the site sets (the member
// state `dick`, the session cookie) and sends them with its next requests:
//
//   Browser b = NewBrowser();
//   b.Post("/loginchk.asp").Form("username", "zhang").Form("password", "secret1").Send();
//   PageResult me = b.Get("/user.asp").Send();   // carries dick and the session
//
// Checking what changed: Db() is an open connection to the site's database;
// Scalar()/Count() run one query with bound parameters. ErrorLog() is the
// log's text, ErrorLogEntries() its lines without the date and time (each
// line's form is checked on the way). MemberLoginKeys() gives the four keys
// of a signed member login state, made by the site's own signing function;
// InsertMember() adds a `user` row with a hashed password.
//
// A test file may register small pages of its own with TARVENIX_PAGE (they
// link into the test binary only) to run fragments in a page frame; give
// them addresses no real page uses, at the site root (where the connection
// fragments find data/): a "test_" prefix, e.g. "test_guarded".
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/db/connection.h"
#include "platform/host/host.h"
#include "platform/host/http_message.h"
#include "platform/settings/installation.h"
#include "platform/text/variant.h"

namespace tarvenix {
class HttpServer;
}

namespace tarvenix::testing {

using KeyValues = std::vector<std::pair<std::string, std::string>>;

inline constexpr std::string_view kServerName = "localhost";
inline constexpr std::string_view kTestSecret = "test-secret-of-the-login-state-0123456789";
inline constexpr std::string_view kGuardContactQQ = "10000";
inline constexpr std::string_view kAdminPassword = "admin-test-password";

// One Set-Cookie header, parsed.
struct SetCookie {
  std::string name;
  std::string value;  // the whole value, percent-decoded and read as GBK
  KeyValues keys;     // when the value holds keys ("username=abc&id=3")
  std::vector<std::string> attributes;  // "Path=/", "HttpOnly", ...
  std::string raw;                      // the header as sent

  // "" when the cookie lacks the key.
  std::string Key(std::string_view key) const;
  bool HasKey(std::string_view key) const;
  // Attribute names ignore case: HasAttribute("httponly"), HasAttribute("Path=/").
  bool HasAttribute(std::string_view attribute) const;
};

struct PageResult {
  int status = 0;
  KeyValues headers;
  std::string location;
  std::vector<SetCookie> cookies;
  std::string raw_body;  // as sent (GBK)
  std::string body;      // decoded to UTF-8

  std::string Header(std::string_view name) const;
  // The cookie this answer set, or nullptr.
  const SetCookie* Cookie(std::string_view name) const;
  // A key of a cookie this answer set ("" when the cookie or key is absent).
  std::string CookieKey(std::string_view cookie, std::string_view key) const;
};

PageResult ParseAnswer(const HttpResponse& answer);

class SiteTest;
class Browser;
class LiveServer;

// One request, built step by step; every setter returns the call.
class PageCall {
 public:
  PageCall(SiteTest& site, std::string method, std::string path, Browser* browser = nullptr);

  PageCall& Query(std::string_view key, std::string_view utf8_value);
  PageCall& RawQuery(std::string_view raw);  // appended as sent ("a=%27&b")
  PageCall& Form(std::string_view key, std::string_view utf8_value);
  PageCall& Body(std::string bytes, std::string content_type);
  // A cookie's whole value, or its keys (GBK-encoded like the site's own).
  PageCall& Cookie(std::string_view name, std::string_view utf8_value);
  PageCall& CookieKeys(std::string_view name, const KeyValues& keys);
  // The member login state `dick` of MemberLoginKeys().
  PageCall& MemberLogin(std::string_view username, std::string_view id,
                        std::string_view domain = kServerName);
  PageCall& ServerName(std::string_view host);  // the Host header
  PageCall& RemoteAddress(std::string_view address);
  PageCall& Referer(std::string_view referer);
  PageCall& Header(std::string_view name, std::string_view value);
  // Sends no Referer, not even the browser's own (see Browser::ReferFrom).
  PageCall& WithoutReferer();

  HttpRequest Build() const;
  PageResult Send();
  PageResult SendOverHttp(LiveServer& server);

 private:
  void Remember(const PageResult& result);

  SiteTest& site_;
  Browser* browser_;
  std::string method_;
  std::string path_;
  std::string query_;
  std::string form_;
  std::string body_;
  std::string content_type_;
  KeyValues cookies_;  // name -> value as sent
  KeyValues headers_;
  bool without_referer_ = false;
  std::string host_;
  std::string remote_address_ = "127.0.0.1";
};

// A cookie jar: keeps what the site sets and sends it back.
class Browser {
 public:
  explicit Browser(SiteTest& site) : site_(site) {}

  PageCall Get(std::string_view path);
  PageCall Post(std::string_view path);

  // The cookie's value as the jar holds it, decoded ("" when absent).
  std::string CookieValue(std::string_view name) const;
  std::string CookieKey(std::string_view name, std::string_view key) const;
  bool HasCookie(std::string_view name) const;
  void SetCookieKeys(std::string_view name, const KeyValues& keys);
  void Forget(std::string_view name);

  // From now on every request names the page `path` of the site it goes to
  // as its Referer (unless it sets one), as a browser clicking through the
  // site does. The administration's changes need it.
  void ReferFrom(std::string_view path) { referer_path_ = std::string(path); }
  const std::string& RefererPath() const { return referer_path_; }

  // Cookies as sent: name -> value in its wire form.
  const KeyValues& WireCookies() const { return cookies_; }
  void Store(const SetCookie& cookie);

 private:
  SiteTest& site_;
  KeyValues cookies_;
  std::string referer_path_;
};

// The real HTTP server over the fixture's host on 127.0.0.1, on a free port,
// serving on its own threads until destroyed.
class LiveServer {
 public:
  explicit LiveServer(Host& host, int threads = 2);
  ~LiveServer();
  LiveServer(const LiveServer&) = delete;
  LiveServer& operator=(const LiveServer&) = delete;

  unsigned short Port() const;
  // Sends one request over a new connection; returns the answer.
  HttpResponse Exchange(const HttpRequest& request);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

class SiteTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

 public:
  PageCall Get(std::string_view path) { return PageCall(*this, "GET", std::string(path)); }
  PageCall Post(std::string_view path) { return PageCall(*this, "POST", std::string(path)); }
  PageResult Send(const HttpRequest& request);
  Browser NewBrowser() { return Browser(*this); }

  Host& host() { return *host_; }
  // A host whose session store has these bounds (sessions held so far go).
  void UseSessionBounds(const SessionBounds& bounds);
  const std::filesystem::path& TempFolder() const { return temp_; }
  const std::filesystem::path& SiteRoot() const { return root_; }
  std::filesystem::path DatabaseFile() const;
  std::filesystem::path ErrorLogFile() const;

  // An open connection to the site's database, for checking rows.
  Connection& Db();
  Variant Scalar(std::string_view sql, const Params& params = {});
  int64_t Count(std::string_view sql, const Params& params = {});

  // The error log decoded to UTF-8 ("" when nothing was logged).
  std::string ErrorLog() const;
  // Each line without its "YYYY-MM-DD HH:MM:SS    " start and its CR LF;
  // a line not in that form fails the test.
  std::vector<std::string> ErrorLogEntries() const;

  // The four keys of a member login state signed by the site's own function.
  KeyValues MemberLoginKeys(std::string_view username, std::string_view id,
                            std::string_view domain = kServerName) const;
  // Adds a member; the password is hashed (Argon2id). Further columns are
  // given as (column, value). Returns the new id.
  int64_t InsertMember(std::string_view username, std::string_view password,
                       std::initializer_list<std::pair<std::string_view, Variant>> columns = {});

  // One installation setting for the rest of this test.
  void SetInstallation(std::string_view name, std::string value);

 private:
  std::filesystem::path temp_;
  std::filesystem::path root_;
  std::unique_ptr<InstallationSettings> saved_installation_;
  std::unique_ptr<Host> host_;
  std::unique_ptr<Connection> db_;
};

}  // namespace tarvenix::testing
