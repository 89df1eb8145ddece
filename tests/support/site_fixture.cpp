/*
 * Builds a fresh site in a temporary folder for each test, sends requests to it and turns the
 * answers into results a test can check. SetUp() copies the site's files, points the process-wide
 * settings at the copy, creates the database and makes the Host; TearDown() undoes this. A
 * PageCall collects the parts of a request, Build() assembles them, and Send() or SendOverHttp()
 * passes them to the Host directly or through a LiveServer. Both answers go through ParseAnswer,
 * and cookies they set are stored in the Browser, if the call has one, for its next calls.
 */
#include "support/site_fixture.h"

#include <sodium.h>
#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <regex>

#include "admin/admin_login_attempts.h"
#include "includes/captcha_token.h"
#include "ads/ad_counts.h"
#include "includes/client_address.h"
#include "includes/mail_limits.h"
#include "includes/member_login_attempts.h"
#include "includes/notice_edit_limits.h"
#include "includes/registration_limits.h"
#include "includes/request_guard.h"
#include "includes/write_limits.h"
#include "pages/manage/notice_picture.h"
#include "pages/posting/recent_posts.h"
#include "includes/login_state.h"
#include "platform/text/encode.h"
#include "platform/text/gbk.h"
#include "runtime/error_log.h"
#include "runtime/registry.h"
#include "schema/site_database.h"

namespace tarvenix::testing {

namespace fs = std::filesystem;

namespace {

bool EqualNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // std::tolower is undefined for negative values, which plain char gives for bytes above
           // 127, such as those of Chinese text.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string Trimmed(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return std::string(s);
}

std::string EncodeKeys(const KeyValues& keys) {
  std::string out;
  for (const auto& [key, value] : keys) {
    if (!out.empty()) out += '&';
    out += UrlEncode(key) + "=" + UrlEncode(value);
  }
  return out;
}

// "username=abc&id=3" -> keys; a value without "=" holds no keys.
KeyValues DecodeKeys(std::string_view wire) {
  KeyValues keys;
  // Keeps a plain value such as "abc" from being read as a key with no value. Once there is a "="
  // somewhere, an item without one does count: "a=1&b" gives a with "1" and b with "".
  if (wire.find('=') == std::string_view::npos) return keys;
  while (!wire.empty()) {
    auto amp = wire.find('&');
    std::string_view item = wire.substr(0, amp);
    auto eq = item.find('=');
    if (!item.empty()) {
      // Decoded only after splitting, so an encoded "&" or "=" inside a value does not cut it.
      keys.emplace_back(UrlDecodeGbk(item.substr(0, eq)),
                        eq == std::string_view::npos ? std::string() : UrlDecodeGbk(item.substr(eq + 1)));
    }
    if (amp == std::string_view::npos) break;
    wire.remove_prefix(amp + 1);
  }
  return keys;
}

// Splits a header such as "login=username=abc&id=3; path=/; HttpOnly" at the first ";" and the
// first "=": the name is "login", the value "username=abc&id=3", the keys username and id, the
// attributes "path=/" and "HttpOnly". `raw` keeps the whole text, from which WireValueOf takes the
// undecoded value.
SetCookie ParseSetCookie(std::string_view header) {
  SetCookie cookie;
  cookie.raw = std::string(header);
  std::string_view rest = header;
  auto semi = rest.find(';');
  std::string_view pair = rest.substr(0, semi);
  auto eq = pair.find('=');
  cookie.name = Trimmed(pair.substr(0, eq));
  std::string wire = eq == std::string_view::npos ? std::string() : Trimmed(pair.substr(eq + 1));
  cookie.value = UrlDecodeGbk(wire);
  cookie.keys = DecodeKeys(wire);
  while (semi != std::string_view::npos) {
    // `semi` is a position in `rest`, so it has to be looked up again after each cut.
    rest.remove_prefix(semi + 1);
    semi = rest.find(';');
    std::string attribute = Trimmed(rest.substr(0, semi));
    if (!attribute.empty()) cookie.attributes.push_back(attribute);
  }
  return cookie;
}

// The value as sent, which the jar sends back unchanged.
std::string WireValueOf(const SetCookie& cookie) {
  std::string_view pair = std::string_view(cookie.raw).substr(0, cookie.raw.find(';'));
  auto eq = pair.find('=');
  return eq == std::string_view::npos ? std::string() : Trimmed(pair.substr(eq + 1));
}

bool Expires(const SetCookie& cookie) {
  for (const std::string& attribute : cookie.attributes) {
    // "max-age=" has 8 characters, so the number starts at index 8, and the size test asks for at
    // least one character of it. "Max-Age=0" expires the cookie, "Max-Age=3600" does not; an
    // Expires attribute is not looked at.
    if (attribute.size() > 8 && EqualNoCase(std::string_view(attribute).substr(0, 8), "max-age=")) {
      if (std::atol(attribute.c_str() + 8) <= 0) return true;
    }
  }
  return false;
}

void CopySiteFiles(const fs::path& from, const fs::path& to) {
  fs::create_directories(to);
  if (!fs::exists(from)) return;
  for (const auto& entry : fs::directory_iterator(from)) {
    const std::string name = entry.path().filename().string();
    // What a running site writes is never part of a fresh one.
    if (name == "data" || name == "DataBackup" || name == "uptupian" || name == "indexjs.js") continue;
    if (entry.is_directory()) {
      // Only the JS folder directly inside a folder named ads is left out; SetUp creates it empty.
      if (name == "JS" && from.filename() == "ads") continue;
      CopySiteFiles(entry.path(), to / name);
    } else if (entry.is_regular_file()) {
      fs::copy_file(entry.path(), to / name);
    }
  }
}

// InsertMember puts column names into the SQL text itself, where they cannot be bound as
// parameters, so only letters, digits and "_" pass. An empty name fails.
bool IsColumnName(std::string_view name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
  });
}

}  // namespace

// ---- SetCookie / PageResult ----

std::string SetCookie::Key(std::string_view key) const {
  // The first match wins. A missing key and an empty value both give ""; HasKey tells them apart.
  for (const auto& [k, v] : keys)
    if (EqualNoCase(k, key)) return v;
  return {};
}

bool SetCookie::HasKey(std::string_view key) const {
  return std::any_of(keys.begin(), keys.end(), [&](const auto& kv) { return EqualNoCase(kv.first, key); });
}

// Compares the whole attribute, apart from case: "httponly" finds HttpOnly, but "path" does not
// find "path=/".
bool SetCookie::HasAttribute(std::string_view attribute) const {
  return std::any_of(attributes.begin(), attributes.end(),
                     [&](const std::string& a) { return EqualNoCase(a, attribute); });
}

std::string PageResult::Header(std::string_view name) const {
  for (const auto& [k, v] : headers)
    if (EqualNoCase(k, name)) return v;
  return {};
}

// The pointer leads into this result's own `cookies`, so it is good only while the result lives
// and the list is unchanged. Case is ignored here, whereas the browser's jar compares names
// exactly.
const SetCookie* PageResult::Cookie(std::string_view name) const {
  for (const SetCookie& cookie : cookies)
    if (EqualNoCase(cookie.name, name)) return &cookie;
  return nullptr;
}

std::string PageResult::CookieKey(std::string_view cookie, std::string_view key) const {
  const SetCookie* found = Cookie(cookie);
  return found ? found->Key(key) : std::string();
}

PageResult ParseAnswer(const HttpResponse& answer) {
  PageResult result;
  result.status = answer.status;
  result.headers = answer.headers;
  result.raw_body = std::string(answer.Body());
  // Pages answer in GBK; tests compare against UTF-8 literals, and `raw_body` keeps the bytes as
  // they came.
  result.body = GbkToUtf8(result.raw_body);
  result.location = answer.Header("Location");
  for (const auto& [name, value] : answer.headers)
    if (EqualNoCase(name, "Set-Cookie")) result.cookies.push_back(ParseSetCookie(value));
  return result;
}

// ---- PageCall ----

PageCall::PageCall(SiteTest& site, std::string method, std::string path, Browser* browser)
    : site_(site), browser_(browser), method_(std::move(method)), path_(std::move(path)), host_(kServerName) {
  // Taken when the call is created: cookies the browser gains later are not sent with this call,
  // and those set on the call do not enter the browser.
  if (browser_ != nullptr) cookies_ = browser_->WireCookies();
}

PageCall& PageCall::Query(std::string_view key, std::string_view utf8_value) {
  if (!query_.empty()) query_ += '&';
  query_ += UrlEncode(key) + "=" + UrlEncode(utf8_value);
  return *this;
}

// Appended without encoding, for queries that Query() could not produce. Query("id", "3") and then
// RawQuery("x=%zz") give "id=3&x=%zz".
PageCall& PageCall::RawQuery(std::string_view raw) {
  if (!query_.empty() && !raw.empty()) query_ += '&';
  query_ += raw;
  return *this;
}

PageCall& PageCall::Form(std::string_view key, std::string_view utf8_value) {
  if (!form_.empty()) form_ += '&';
  form_ += UrlEncode(key) + "=" + UrlEncode(utf8_value);
  content_type_ = "application/x-www-form-urlencoded";
  // Rebuilt from all fields so far, so a Form() after Body() replaces those bytes, and a Body()
  // after Form() replaces the form.
  body_ = form_;
  return *this;
}

PageCall& PageCall::Body(std::string bytes, std::string content_type) {
  body_ = std::move(bytes);
  content_type_ = std::move(content_type);
  return *this;
}

PageCall& PageCall::Cookie(std::string_view name, std::string_view utf8_value) {
  std::erase_if(cookies_, [&](const auto& c) { return c.first == name; });
  cookies_.emplace_back(std::string(name), UrlEncode(utf8_value));
  return *this;
}

// Encodes each key and value by itself and joins them with plain "=" and "&", the form DecodeKeys
// reads back. A cookie of the same name taken from the browser is replaced.
PageCall& PageCall::CookieKeys(std::string_view name, const KeyValues& keys) {
  std::erase_if(cookies_, [&](const auto& c) { return c.first == name; });
  cookies_.emplace_back(std::string(name), EncodeKeys(keys));
  return *this;
}

PageCall& PageCall::MemberLogin(std::string_view username, std::string_view id, std::string_view domain) {
  return CookieKeys(kMemberCookie, site_.MemberLoginKeys(username, id, domain));
}

PageCall& PageCall::ServerName(std::string_view host) {
  host_ = std::string(host);
  return *this;
}

// Travels in the request object and not in a header, so it counts with Send();
// LiveServer::Exchange does not pass it on.
PageCall& PageCall::RemoteAddress(std::string_view address) {
  remote_address_ = std::string(address);
  return *this;
}

PageCall& PageCall::Referer(std::string_view referer) { return Header("Referer", referer); }

PageCall& PageCall::Header(std::string_view name, std::string_view value) {
  headers_.emplace_back(std::string(name), std::string(value));
  return *this;
}

// Drops a Referer set so far and keeps Build() from adding the browser's. One set after this call
// is still sent.
PageCall& PageCall::WithoutReferer() {
  std::erase_if(headers_, [](const auto& h) { return EqualNoCase(h.first, "Referer"); });
  without_referer_ = true;
  return *this;
}

// Changes nothing in the call, so the same call can be sent more than once.
HttpRequest PageCall::Build() const {
  HttpRequest request;
  request.method = method_;
  request.target = path_;
  // A path may bring a query of its own: "/a.asp?x=1" with id=3 becomes "/a.asp?x=1&id=3".
  if (!query_.empty()) request.target += (path_.find('?') == std::string::npos ? "?" : "&") + query_;
  request.headers.emplace_back("Host", host_);
  if (!cookies_.empty()) {
    std::string header;
    for (const auto& [name, value] : cookies_) {
      if (!header.empty()) header += "; ";
      header += name + "=" + value;
    }
    request.headers.emplace_back("Cookie", header);
  }
  if (!content_type_.empty()) request.headers.emplace_back("Content-Type", content_type_);
  // A POST without a body still states its length, 0.
  if (!body_.empty() || method_ == "POST") request.headers.emplace_back("Content-Length", std::to_string(body_.size()));
  // Added after the built ones without replacing them, so a Content-Type given through Header()
  // stands beside that of Form() or Body().
  for (const auto& header : headers_) request.headers.push_back(header);
  const bool sets_referer =
      std::any_of(headers_.begin(), headers_.end(), [](const auto& h) { return EqualNoCase(h.first, "Referer"); });
  // The browser's Referer uses the call's own host, so it follows ServerName(). One set on the
  // call takes precedence.
  if (browser_ != nullptr && !browser_->RefererPath().empty() && !sets_referer && !without_referer_)
    request.headers.emplace_back("Referer", "http://" + host_ + browser_->RefererPath());
  request.body = body_;
  request.remote_address = remote_address_;
  return request;
}

void PageCall::Remember(const PageResult& result) {
  if (browser_ == nullptr) return;
  for (const SetCookie& cookie : result.cookies) browser_->Store(cookie);
}

PageResult PageCall::Send() {
  PageResult result = site_.Send(Build());
  Remember(result);
  return result;
}

PageResult PageCall::SendOverHttp(LiveServer& server) {
  PageResult result = ParseAnswer(server.Exchange(Build()));
  Remember(result);
  return result;
}

// ---- Browser ----

PageCall Browser::Get(std::string_view path) { return PageCall(site_, "GET", std::string(path), this); }
// The call keeps a pointer to this browser and stores cookies through it, so the browser must
// outlive the call.
PageCall Browser::Post(std::string_view path) { return PageCall(site_, "POST", std::string(path), this); }

std::string Browser::CookieValue(std::string_view name) const {
  for (const auto& [n, wire] : cookies_)
    if (n == name) return UrlDecodeGbk(wire);
  return {};
}

// The cookie's name must match exactly, the key apart from case. A missing cookie, a missing key
// and an empty value all give "".
std::string Browser::CookieKey(std::string_view name, std::string_view key) const {
  for (const auto& [n, wire] : cookies_) {
    if (n != name) continue;
    for (const auto& [k, v] : DecodeKeys(wire))
      if (EqualNoCase(k, key)) return v;
  }
  return {};
}

bool Browser::HasCookie(std::string_view name) const {
  return std::any_of(cookies_.begin(), cookies_.end(), [&](const auto& c) { return c.first == name; });
}

void Browser::SetCookieKeys(std::string_view name, const KeyValues& keys) {
  Forget(name);
  cookies_.emplace_back(std::string(name), EncodeKeys(keys));
}

void Browser::Forget(std::string_view name) {
  std::erase_if(cookies_, [&](const auto& c) { return c.first == name; });
}

// The jar goes by name alone, whatever path or domain the cookie names. The old one is removed
// first, so a cookie that has expired simply disappears.
void Browser::Store(const SetCookie& cookie) {
  Forget(cookie.name);
  // A cookie set to the empty text stays, empty, as a browser keeps it.
  if (!Expires(cookie)) cookies_.emplace_back(cookie.name, WireValueOf(cookie));
}

// ---- SiteTest ----

void SiteTest::SetUp() {
  std::string pattern = (fs::temp_directory_path() / "tarvenix-site-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's, so it needs the string's own buffer. When it
  // fails, the assertion leaves SetUp, and TearDown still runs with the members unset, hence its
  // checks.
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  temp_ = pattern;
  root_ = temp_ / "site";
  CopySiteFiles(fs::path(TARVENIX_SOURCE_DIR) / "site", root_);
  // The folders a site writes to, which CopySiteFiles passed over; "data" has to exist before the
  // database is created in it.
  for (const char* folder : {"data", "DataBackup", "uptupian", "ads/JS"}) fs::create_directories(root_ / folder);

  // The settings belong to the process, so they are copied before the first change for TearDown to
  // put back.
  saved_installation_ = std::make_unique<InstallationSettings>(Installation());
  InstallationSettings& settings = MutableInstallation();
  settings.Set("root", root_.string());
  settings.Set("LogFolder", temp_.string());
  settings.Set("SecretFile", (temp_ / "tarvenix.secret").string());
  settings.Set("GuardContactQQ", std::string(kGuardContactQQ));
  settings.Set("FirstAdminPassword", std::string(kAdminPassword));
  // Views are stored when a test asks (StorePendingViews), never behind its
  // back by the flusher's thread.
  settings.Set("ViewFlushMilliseconds", "3600000");
  settings.SetSecret(std::string(kTestSecret));

  CreateSiteDatabase(DatabaseFile(), std::string(kAdminPassword));
  // Failed administrator logins are counted per process; each test starts afresh.
  AdminLoginAttempts().Clear();
  // These counts outlive a test as well. A new one kept per process needs its line here, or one
  // test's attempts use up the next one's allowance.
  ForgetGuardRecordSlots();
  ForgetLogLineCounts();
  MemberLoginAttempts().Clear();
  PasswordRecoveryAttempts().Clear();
  ForgetMailTurns();
  ForgetWriteTurns();
  ForgetSpentCaptchas();
  ForgetRegistrationTurns();
  ForgetNoticeEditTurns();
  ForgetRecentPosts();
  ForgetAdVisitors();
  PictureUploads().Clear();

  // Comes last, so that the Host is made with the settings and the database in place.
  UseSessionBounds({});
}

void SiteTest::UseSessionBounds(const SessionBounds& bounds) {
  HostConfig config;
  config.site_root = root_;
  config.sessions = bounds;
  config.client_address = [](const Request& request) { return ClientAddress(request); };
  // The old Host goes before the new one is built, so two never serve the same folder. Nothing,
  // such as a LiveServer, may still refer to the old one.
  host_.reset();
  host_ = std::make_unique<Host>(std::move(config), RunRegisteredPage);
}

void SiteTest::TearDown() {
  // The connection and the Host go first, while the settings and files they were made with are
  // still there.
  db_.reset();
  host_.reset();
  if (saved_installation_) MutableInstallation() = *saved_installation_;
  // Leftover files do not fail a test, so an error in removing them is dropped.
  std::error_code ignored;
  if (!temp_.empty()) fs::remove_all(temp_, ignored);
}

PageResult SiteTest::Send(const HttpRequest& request) { return ParseAnswer(host_->Handle(request)); }

fs::path SiteTest::DatabaseFile() const { return root_ / "data" / "#data#.asp"; }

fs::path SiteTest::ErrorLogFile() const { return temp_ / "AspToDllLog.Log"; }

// Opened on first use and shared by the later calls until TearDown, so the reference must not be
// kept past the test.
Connection& SiteTest::Db() {
  if (!db_) {
    db_ = std::make_unique<Connection>();
    db_->Open(DatabaseFile().string());
  }
  return *db_;
}

Variant SiteTest::Scalar(std::string_view sql, const Params& params) { return Db().Scalar(sql, params); }

int64_t SiteTest::Count(std::string_view sql, const Params& params) { return Scalar(sql, params).Integer(); }

std::string SiteTest::ErrorLog() const {
  std::ifstream in(ErrorLogFile(), std::ios::binary);
  // A log that was never written reads as empty, not as an error.
  if (!in) return {};
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return GbkToUtf8(bytes);
}

// Cuts the log at each CR LF and takes off the time stamp, 19 characters and four spaces, so an
// entry starts at character 23 of its line. A line of another form fails the test but is still
// returned whole, so the number of entries stays right.
std::vector<std::string> SiteTest::ErrorLogEntries() const {
  static const std::regex kLine(R"(^\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}    )");
  std::vector<std::string> entries;
  std::string text = ErrorLog();
  if (text.empty()) return entries;
  if (text.size() < 2 || text.compare(text.size() - 2, 2, "\r\n") != 0)
    ADD_FAILURE() << "the error log does not end with CR LF";
  std::string_view rest = text;
  while (!rest.empty()) {
    auto end = rest.find("\r\n");
    std::string line(rest.substr(0, end));
    std::smatch match;
    if (std::regex_search(line, match, kLine)) {
      entries.push_back(line.substr(match.length(0)));
    } else {
      ADD_FAILURE() << "error log line not in the form \"YYYY-MM-DD HH:MM:SS    text\": " << line;
      entries.push_back(line);
    }
    // Reached when the last line has no CR LF: its text was taken above. After a proper ending
    // `rest` is empty, and no empty entry is added.
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 2);
  }
  return entries;
}

// The signature covers the three values as given here. A test that wants a forged login can change
// one of the returned keys and leave the signature as it is.
KeyValues SiteTest::MemberLoginKeys(std::string_view username, std::string_view id,
                                    std::string_view domain) const {
  MemberLoginState state{std::string(username), std::string(id), std::string(domain)};
  return {{"username", state.username},
          {"id", state.id},
          {"domain", state.domain},
          {std::string(kSignatureKey), SignMemberLoginState(state)}};
}

int64_t SiteTest::InsertMember(std::string_view username, std::string_view password,
                               std::initializer_list<std::pair<std::string_view, Variant>> columns) {
  // libsodium writes a zero-terminated text with its parameters and a random salt in it, so the
  // same password gives another hash each time, and a test cannot compare the column with a fixed
  // text.
  char hash[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(hash, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
    throw std::runtime_error("crypto_pwhash_str failed");
  }
  std::string names = "username, password";
  std::string marks = "?, ?";
  Params params{std::string(username), std::string(hash)};
  for (const auto& [column, value] : columns) {
    // Thrown before the INSERT runs, so a bad name leaves no row behind. The three strings grow
    // together: one column "age" gives "username, password, age", "?, ?, ?" and three parameters.
    if (!IsColumnName(column)) throw std::invalid_argument("not a column name: " + std::string(column));
    names += ", " + std::string(column);
    marks += ", ?";
    params.push_back(value);
  }
  Db().Execute("INSERT INTO [user] (" + names + ") VALUES (" + marks + ")", params);
  // SQLite keeps the last id per connection, so it is asked of the one that did the INSERT, before
  // another can follow.
  return Db().LastInsertId();
}

// Lasts until the test ends, when TearDown puts the saved settings back.
void SiteTest::SetInstallation(std::string_view name, std::string value) {
  MutableInstallation().Set(name, std::move(value));
}

}  // namespace tarvenix::testing
