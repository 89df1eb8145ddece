/*
 * Holds the table of settings with their defaults as text, and the settings object built over it.
 * The constructor copies the defaults into values_, LoadFile and Set overwrite entries, and the
 * getters parse the text at each call, so a malformed number shows up only when GetInt asks for
 * it. The same table feeds the constructor, the file parser and Set, so one new row makes a
 * setting known to all three. Changes also move a counter shared by all settings objects. Only
 * that counter is atomic; the values are plain members, so changes belong before other threads
 * start reading.
 */
#include "platform/settings/installation.h"

#include <boost/program_options.hpp>
#include <atomic>
#include <charconv>
#include <stdexcept>

namespace tarvenix {

namespace fs = std::filesystem;
namespace po = boost::program_options;

// Built at the first call and kept for the life of the program, so references to it and pointers
// to its rows stay valid. Names must be unique: the constructor's emplace keeps the first row of a
// name and FindSetting stops at the first, so a second row's default would never be used. A
// default that is read with GetInt must be a bare whole number, such as 16777216 for 16 MiB,
// without a unit or separators.
const std::vector<SettingDefinition>& KnownSettings() {
  // One row per setting; other parts of the program add theirs here.
  static const std::vector<SettingDefinition> kSettings = {
      {"root", "./site", "the site root: pages' files, pictures, data/ and DataBackup/"},
      {"listen", "127.0.0.1:8080", "address and port served, HOST:PORT"},
      {"threads", "0", "worker threads; 0: one per processor core"},
      {"LogFolder", "", "folder of the error log AspToDllLog.Log; empty: the folder holding the site root"},
      {"SecretFile", "", "file keeping the generated secrets (mode 0600); empty: tarvenix.secret "
                         "in the folder holding the site root"},
      {"LogMaxBytes", "16777216", "size in bytes at which the error log moves to AspToDllLog.Log.1 (one older "
                                  "file kept) and starts afresh; 0: no bound"},
      {"LogLinesPerAddressMinute", "10", "lines the pages write to the error log for one client address in a "
                                         "minute (an IPv6 address counts by its /64 network); the lines past it "
                                         "are counted, and their number written at the first line after the "
                                         "minute; lines of no request (start, stored views) are not held to it; "
                                         "0: no bound"},
      {"LogLinesPerMinute", "3000", "lines the pages write to the error log in a minute for all client addresses "
                                    "together; the lines past it are counted, and their number written in one "
                                    "line at the first line after the minute; lines of no request are not held "
                                    "to it; 0: no bound"},
      {"PasswordHashThreads", "2", "threads that hash and check members' passwords, apart from the page threads"},
      {"PasswordHashQueue", "8", "password checks that may wait for those threads; a login finding them all taken "
                                 "is refused at once. Checks go ahead of new passwords (registrations, changes), "
                                 "which may take only the threads and half this queue"},
      // Failed logins, counted in memory over LoginFailureMinutes. Past a
      // bound a login is refused without its password being checked.
      {"LoginFailureMinutes", "15", "minutes over which failed logins and password recoveries are counted"},
      {"AdminLoginFailuresPerNameAndAddress", "5", "failed administrator logins for one name from one address"},
      {"AdminLoginFailuresPerAddress", "10", "failed administrator logins from one address, any names"},
      {"AdminLoginFailuresPerName", "100", "failed administrator logins for one name, from all addresses"},
      {"AdminLoginCaptchaAfter", "3", "failed administrator logins for one name after which its logins must "
                                      "bring the right captcha; 0: never asked"},
      {"CaptchaMinutes", "5", "minutes a captcha picture's code stays valid; the login form holds its token, "
                              "signed, and each picture answers one login"},
      {"LoginDeviceDays", "365", "days a browser's device cookie, given at each successful login, keeps its own "
                                 "count of failed logins for that name (held to the PerNameAndAddress bound), "
                                 "apart from other browsers' failures"},
      {"MemberLoginFailuresPerNameAndAddress", "10", "failed member logins (and password recoveries) for one "
                                                     "name from one address"},
      {"MemberLoginFailuresPerAddress", "20", "failed member logins (and password recoveries) from one address"},
      {"MemberLoginFailuresPerName", "100", "failed member logins (and password recoveries) for one name, from "
                                            "all addresses"},
      {"BodyLimit", "8388608", "largest request body in bytes; larger ones are refused with 413"},
      {"BodyBudget", "268435456", "bytes of large request bodies (64 KiB and more) read at once over all "
                                  "connections; past it a new large body gets 503 before it is read; 0: no budget"},
      {"AnswerReadSeconds", "30", "seconds within which a client must take each share of an answer: "
                                  "AnswerReadBytesPerSecond times these seconds (or the rest of the answer); a "
                                  "connection whose client takes less is cut; 0: no bound"},
      {"AnswerReadBytesPerSecond", "1024", "bytes a second a client must take of an answer (as its side "
                                           "acknowledges them), over each AnswerReadSeconds"},
      {"ConnectionsPerAddress", "100", "connections one client address holds at once (an IPv6 address counts by "
                                       "its /64 network); past it a new connection is closed as soon as it is "
                                       "accepted. Behind a trusted proxy the proxy's own connections are not held "
                                       "to it; each request it forwards counts for its client while it is read and "
                                       "answered, and one past the bound gets 503; 0: no bound"},
      {"SessionMinutes", "20", "minutes without requests after which a visitor's session is dropped"},
      {"ShortSessionMinutes", "5", "minutes without requests after which a session holding nothing but a mark "
                                   "against a repeated submission is dropped"},
      {"SessionsPerAddress", "100", "sessions kept for one visitor address (an IPv6 address counts by its /64 "
                                    "network); at it a new request gets no session until one expires; 0: no bound"},
      {"SessionLimit", "50000", "sessions kept in memory in all; at it a new request gets no session until one "
                                "expires; 0: no bound"},
      {"ViewFlushMilliseconds", "1000", "longest time in milliseconds views of notices are counted in memory "
                                        "before they are stored; a crash loses at most this long's views"},
      {"AdCountMinutes", "60", "minutes within which one visitor address counts at most one view and one click "
                               "of an advertisement; both are stored like the views of notices"},
      {"ConsoleWriteMilliseconds", "3000", "longest time in milliseconds a statement of the SQL console that writes "
                                           "may hold the database's write turn before it is interrupted and taken "
                                           "back; below the 5 seconds the site's writes wait for the turn"},
      // Bounds of what one visitor can make the pages do; 0 sets no bound.
      {"MailsPerSenderHour", "10", "mails the pages send in an hour for one member (on the administration pages: one "
                                   "administrator) and, apart from that, for one visitor address; past it a page "
                                   "answers that the mail failed; 0: no bound"},
      {"MailsPerRecipientHour", "3",
       "mails the pages send in an hour for one such sender to one recipient; 0: no bound"},
      {"RegistrationsPerAddressHour", "3", "member registrations from one visitor address in an hour; past it "
                                           "the registration is refused and nothing stored; 0: no bound"},
      {"WelcomeMailsPerAddressDay", "3", "registration welcome mails sent to one e-mail address in a day; 0: no bound"},
      {"GuestbookSeconds", "60", "seconds between two guestbook entries from one address, session or member; 0: none"},
      {"DirectorySeconds", "60", "seconds between two web-directory site submissions (and, apart from those, two "
                                 "category proposals) from one address or session; 0: none"},
      {"ReplySeconds", "10", "seconds between two replies to notices from one member, address or session; 0: none"},
      {"NoticeEditsPerMemberMinute", "10", "edits of their own notices one member may store in a minute; past it "
                                           "the edit is refused and nothing stored (an edit that changes nothing "
                                           "stores nothing and is not counted); 0: no bound"},
      {"DatabaseSynchronous", "FULL", "FULL: a page answers that it stored something only once it is on disk, and "
                                      "a power cut loses nothing answered; NORMAL: faster, but a power cut may lose "
                                      "the last commits, answered ones among them (a crash of the program does not)"},
      {"TrustedProxies", "", "comma-separated addresses of proxies whose X-Forwarded-For is believed"},
      // Outside services of the notice detail page; empty: the form's or the
      // button's control is shown disabled.
      {"MobileLookupAddress", "", "outside mobile-number look-up service the notice page's phone form posts to"},
      {"IpLookupAddress", "", "outside IP-address location service the notice page's IP form posts to"},
      {"QqChatAddress", "", "outside QQ chat address the notice page's chat button opens (V, Uin, Site, Menu)"},
      {"GuardContactQQ", "", "contact number the request guard names to a locked address"},
      {"FirstAdminPassword", "", "password of the first administrator, used when the database is created; "
                                 "empty: a random one, printed once and kept in the secrets file"},
      {"MailPort", "25", "port of the mail server when the mail settings name none"},
      {"MailTls", "try", "TLS towards the mail server: try (STARTTLS when offered), required, implicit"},
      // Outside addresses of the public page frame. An empty script or
      // picture address writes no tag; an empty link address keeps the
      // link's text with href="#".
      {"WebBuildingAddress", "", "the site's web-building service, linked as 企业建站 in the headers"},
      {"WebDirectoryAddress", "", "the site's web directory, linked as 网络导航 in the headers"},
      {"CommunityAddress", "", "the site's community forum, linked as 澄岭社区 in the headers"},
      {"AdNetworkAccount", "", "the site's account id at the advertising network of the headers' advertisement row"},
      {"AdNetworkScript", "", "address of the advertising network's script in the headers' advertisement row"},
      {"HotSearchQQAddress", "", "outside page linked as QQ in the web directory's hot-search bar"},
      {"HotSearchRingToneAddress", "", "outside ring-tone service linked as 彩铃 in the web directory's hot-search bar"},
      {"IcpRegistryAddress", "", "the national ICP-registration site, linked from the footer's licence number"},
      {"StatisticsScript", "", "address of the outside visitor-statistics counter script (with the site's "
                               "account id) written in the footer"},
      {"StatisticsApplicationFolder", "", "folder of the visit-statistics application (its index.asp and "
                                          "count.asp), e.g. WebStat/, that the page tjxx has the browser report "
                                          "a view to; empty: tjxx writes no report"},
      {"EverydayTools",
       "万年历|,澄岭地图|,列车时刻|,网络银行|,IP查询|,手机号码|,在线杀毒|,邮政编码|,电视节目|,搜索伴侣|,"
       "股票行情|,在线词典|,彩票开奖|,天气预报|,航班时刻|,星座运程|",
       "the everyday-tools boxes: comma-separated label|address rows in this order: calendar, city map, "
       "train times, online banking, IP lookup, mobile-number lookup, virus scan, postal codes, TV guide, "
       "search companion, stock quotes, dictionary, lottery, weather, flights, horoscopes"},
      {"PartnerQQ", "", "contact QQ number of the side column's partner box"},
      {"PartnerEmail", "", "contact e-mail address of the side column's partner box"},
      // Outside addresses of the home page.
      // No forum comes with the site: out of the box the home page asks for
      // nothing the site does not answer.
      {"ForumScript", "",
       "address of the script of a discussion forum beside the site in the home page's right-hand column, e.g. "
       "bbs/vtres.asp?action=1&a=1&b=0&c=12&d=0&e=30&f=bbs for one in the folder bbs/; empty writes no script"},
      {"AdNetworkBannerScript", "", "address of the advertising network's banner script (its code_29.js) in a "
                                    "full-width row of the home page; the account is AdNetworkAccount"},
      {"AdNetworkReferralPage", "", "the advertising network's page (its index.php) linked from the home page's last "
                                    "link-advertisement cell, with AdNetworkAccount as Referer"},
      {"BannerNetworkAccount", "", "the site's account id at the second advertising network, whose banners fill two "
                                   "full-width rows of the home page"},
      {"BannerNetworkScript", "", "address of the second advertising network's banner script (its xggt60/bannar.js)"},
      // The outside payment service and the site's bank account. While the
      // prefix (or config.pay or config.paykey) is empty no pay button is
      // written.
      {"PayToPrefix", "", "pay-to address of the outside payment service, https, ending in \"payto:\"; the "
                          "seller account follows it"},
      {"PartnerId", "", "the site's partner identifier at the outside payment service (16 digits)"},
      {"BankTransferDetails", "", "the site's bank-transfer details as HTML (bank, account number, payee), "
                                  "shown unchanged on the currency order pages"},
      {"FlashPlayerPage", "http://www.macromedia.com/go/getflashplayer",
       "download page of the Flash player, named by the advertising module's Flash advertisements"},
      {"SitePublicAddress", "", "the site's public address ending in /, e.g. http://www.example.com/, for "
                                "script sources that must name the site in full; empty: those scripts are "
                                "not written"},
      {"FlashPluginAddress", "", "the Flash player vendor's plug-in download (the shop pages' intro movie object "
                                 "takes it as code base); empty: no code base"},
      {"FlashPlayerAddress", "", "accepted for older settings files and not used: a browser without the Flash "
                                 "player shows the shop pages' banner picture in place of the intro movie"},
  };
  return kSettings;
}

namespace {

// Compares names exactly, case included: "LogFolder" is found, "logfolder" is not. The result
// points into the static table and needs no freeing; null means the name is unknown.
const SettingDefinition* FindSetting(std::string_view name) {
  for (const SettingDefinition& setting : KnownSettings())
    if (name == setting.name) return &setting;
  return nullptr;
}

// Returns a view into the caller's text, which must outlive it. Only spaces and tabs go, so a
// carriage return or line feed at the end stays and would make GetInt reject the value. Text of
// blanks alone becomes empty.
std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

}  // namespace

namespace {
// Initialised at compile time, so a settings object built during another file's static
// initialisation can already raise it. As it starts at 1, code that remembers 0 as its last seen
// number finds a difference at its first comparison.
std::atomic<uint64_t> g_generation{1};
}  // namespace

// The acquire load pairs with the release in Changed: a thread that sees a new number also sees
// the values written before it was raised. That orders finished changes only; it does not make
// reading a value while another thread writes it permissible.
uint64_t InstallationSettings::Generation() { return g_generation.load(std::memory_order_acquire); }

// Must come after the new values are in place. Raised first, it would let a reader rebuild from
// the old values, remember the new number and then never notice the change.
void InstallationSettings::Changed() { g_generation.fetch_add(1, std::memory_order_acq_rel); }

// Gives every known setting an entry, which is why Get can treat a missing key as an unknown name
// rather than an unset one. Building an object counts as a change, even before it is used.
InstallationSettings::InstallationSettings() {
  for (const SettingDefinition& setting : KnownSettings()) values_.emplace(setting.name, setting.default_value);
  Changed();
}

// Written out so that a copy raises the counter too; a defaulted copy would pass unnoticed.
// Declaring it also means there is no implicit move, so moving a settings object copies it through
// here. A new data member has to be added by hand both here and in the assignment below.
InstallationSettings::InstallationSettings(const InstallationSettings& other)
    : values_(other.values_), secret_(other.secret_) {
  Changed();
}

// Replaces all values and the secret at once, then raises the counter a single time after both are
// in place. Assigning an object to itself leaves its contents as they were but still counts as a
// change.
InstallationSettings& InstallationSettings::operator=(const InstallationSettings& other) {
  values_ = other.values_;
  secret_ = other.secret_;
  Changed();
  return *this;
}

// Parses the whole file into a separate map before touching values_, so a missing file, an unknown
// key or a syntax error throws with the present settings unchanged. Keys the file does not name
// keep their values. The file overwrites whatever was set earlier, so values meant to win over it,
// such as those of the command line, must be Set after this call.
void InstallationSettings::LoadFile(const fs::path& file) {
  po::options_description known;
  // The options are declared without defaults on purpose: the map then holds just the keys found
  // in the file. With defaults here, loading would put every unnamed setting back to its default.
  // The parser treats # as the start of a comment, so a value containing that character cannot
  // come from the file and has to go through Set.
  for (const SettingDefinition& setting : KnownSettings())
    known.add_options()(setting.name, po::value<std::string>(), setting.help);
  po::variables_map read;
  // Unknown keys are an error: a misspelt setting would otherwise be ignored.
  po::store(po::parse_config_file(file.string().c_str(), known, false), read);
  // The cast cannot fail, since each option was declared as a string. The counter moves once for
  // the whole file, not once per key.
  for (const auto& [name, value] : read) values_[name] = value.as<std::string>();
  Changed();
}

// Looks the name up before storing, so an unknown one throws without adding an entry or raising
// the counter. The value itself is not checked: setting threads to "many" succeeds here and throws
// later in GetInt.
void InstallationSettings::Set(std::string_view name, std::string value) {
  const SettingDefinition* setting = FindSetting(name);
  if (setting == nullptr) throw std::invalid_argument("unknown setting: " + std::string(name));
  // The map's operator[] needs a std::string key and cannot look up by a view, so the key is made
  // from the table's name, which equals the one passed in.
  values_[setting->name] = std::move(value);
  Changed();
}

// Hands out a reference into values_, not a copy. A later Set or LoadFile changes the text seen
// through it, and assigning the whole object may end its life, so a caller that needs the value
// beyond a change must copy it. The map's transparent comparison lets the view be searched for
// without building a string.
const std::string& InstallationSettings::Get(std::string_view name) const {
  auto it = values_.find(name);
  if (it == values_.end()) throw std::invalid_argument("unknown setting: " + std::string(name));
  return it->second;
}

// Accepts blanks around the number but nothing else beside it, and checks no range beyond that of
// int: "-5" gives -5, so a caller for whom negative values make no sense must test for them
// itself.
int InstallationSettings::GetInt(std::string_view name) const {
  std::string_view text = Trimmed(Get(name));
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that does not fit, so the end has to be compared as
  // well: "16 MB" reads 16, stops at the blank and throws. "3000000000" exceeds a 32-bit int and
  // is reported as out of range rather than wrapped. Empty text and a leading plus sign are
  // refused too.
  if (error != std::errc() || end != text.data() + text.size() || text.empty())
    throw std::invalid_argument("setting " + std::string(name) + " is not a whole number: " + std::string(text));
  return value;
}

// Splits at commas, trims each piece and drops empty ones, so stray commas do no harm. With "a,
// ,b," the first pass takes "a" and leaves " ,b,", the second finds only a blank and drops it, the
// third takes "b" and leaves nothing: the result is "a" and "b". Order and duplicates are kept,
// and the items are copies that outlast later changes of the setting.
std::vector<std::string> InstallationSettings::GetList(std::string_view name) const {
  std::vector<std::string> items;
  std::string_view rest = Get(name);
  while (!rest.empty()) {
    auto comma = rest.find(',');
    std::string_view item = Trimmed(rest.substr(0, comma));
    if (!item.empty()) items.emplace_back(item);
    // The last piece has no comma after it. Without this break, npos + 1 would wrap to 0, nothing
    // would be removed from rest and the loop would never end.
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return items;
}

// Worked out afresh at each call, with the file system consulted each time. A relative root counts
// from the current working directory, so changing that directory later moves the site root and the
// default places derived from it.
fs::path InstallationSettings::SiteRoot() const {
  std::error_code ec;
  // Resolves symbolic links in the part of the path that exists and tolerates a remainder that
  // does not, so the folder need not have been created yet. The error_code form leaves a failure
  // of this resolving to the fallback instead of throwing.
  fs::path root = fs::weakly_canonical(fs::absolute(Get("root")), ec);
  // The fallback tidies the path as text only, without following links. It can keep a trailing
  // slash: "/srv/./site/" becomes "/srv/site/", whose filename is empty, and the step below then
  // takes the parent, "/srv/site". A root of "/" also has an empty filename but equals its root
  // path, so it is left alone.
  if (ec) root = fs::absolute(Get("root")).lexically_normal();
  // "site/" names the folder itself: its parent is where the log and the
  // secrets live.
  if (root.filename().empty() && root.has_parent_path() && root != root.root_path()) root = root.parent_path();
  return root;
}

// A folder given in the settings is taken relative to the working directory, not to the site root,
// and links in it are not resolved. Nothing here creates the folder or checks that it exists.
fs::path InstallationSettings::LogFolder() const {
  const std::string& folder = Get("LogFolder");
  if (!folder.empty()) return fs::absolute(folder).lexically_normal();
  // Relies on SiteRoot having dropped a trailing slash: the parent of "/srv/site" is "/srv", while
  // that of "/srv/site/" would be the site folder itself, which would put the log inside the site.
  return SiteRoot().parent_path();
}

// Unlike LogFolder, the setting names the file itself; a fixed file name is added only to the
// default folder.
fs::path InstallationSettings::SecretFile() const {
  const std::string& file = Get("SecretFile");
  if (!file.empty()) return fs::absolute(file).lexically_normal();
  return SiteRoot().parent_path() / "tarvenix.secret";
}

// A read-only view of the same object that MutableInstallation returns, so a reference kept from
// here shows later changes.
const InstallationSettings& Installation() { return MutableInstallation(); }

// Created on first use, which also settles the order: its constructor calls KnownSettings, so the
// table is complete before the settings are and is destroyed after them.
InstallationSettings& MutableInstallation() {
  static InstallationSettings settings;
  return settings;
}

}  // namespace tarvenix
