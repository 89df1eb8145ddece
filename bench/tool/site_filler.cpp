#include "bench/tool/site_filler.h"

#include <sodium.h>
#include <sqlite3.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "bench/tool/chinese_text.h"
#include "bench/tool/random.h"
#include "platform/db/connection.h"
#include "schema/site_database.h"

namespace tarvenix::bench {
namespace fs = std::filesystem;
namespace {

constexpr int64_t kDay = 86'400;
// Notices are spread over the last year before the end time.
constexpr int64_t kSpanSeconds = 365 * kDay;

struct Member {
  std::string username;
  std::string name;
};

struct City {
  std::string sheng;  // province id as text, as notices store it
  std::string shi;    // city id as text
  std::string name;
};

struct SubCategory {
  int64_t id;
  int64_t class1;
};

// The members' stored form of a password: Argon2id at interactive limits,
// as the site's member password rules store it.
std::string MemberPasswordHash(std::string_view password) {
  char hash[crypto_pwhash_STRBYTES];
  if (sodium_init() < 0 ||
      crypto_pwhash_str(hash, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
    throw std::runtime_error("cannot hash the members' password");
  return hash;
}

std::string Text(const DateTime& t) { return t.Text(); }
DateTime At(int64_t serial) { return DateTime::FromSerial(serial); }

std::vector<City> ReadCities(Connection& conn) {
  std::vector<City> cities;
  sqlite3_stmt* stmt = conn.Prepare("SELECT sheng, id, shi FROM shi ORDER BY paixu DESC, id", {});
  while (sqlite3_step(stmt) == SQLITE_ROW)
    cities.push_back({std::to_string(sqlite3_column_int64(stmt, 0)), std::to_string(sqlite3_column_int64(stmt, 1)),
                      reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2))});
  sqlite3_reset(stmt);
  if (cities.empty()) throw std::runtime_error("the seeded database has no cities");
  return cities;
}

std::vector<SubCategory> ReadSubCategories(Connection& conn) {
  std::vector<SubCategory> out;
  sqlite3_stmt* stmt = conn.Prepare("SELECT id, class1 FROM class2 ORDER BY id", {});
  while (sqlite3_step(stmt) == SQLITE_ROW) out.push_back({sqlite3_column_int64(stmt, 0), sqlite3_column_int64(stmt, 1)});
  sqlite3_reset(stmt);
  if (out.empty()) throw std::runtime_error("the seeded database has no sub-categories");
  return out;
}

// Distinct pinyin-like account names of at most 12 characters: a syllable
// pair and the member's number.
std::string Username(Random& r, int64_t number) {
  static const std::vector<std::string_view> syllables = {"wang", "li", "zhang", "liu", "chen", "yang", "huang",
                                                          "zhao", "wu", "zhou", "xu", "sun", "ma", "hu", "lin",
                                                          "gao", "he", "luo", "xiao", "tian", "xin", "ming"};
  std::string name(r.Pick(syllables));
  name += r.Pick(syllables);
  const std::string digits = std::to_string(number);
  name.resize(std::min(name.size(), 12 - digits.size()));
  return name + digits;
}

std::string EmailOf(Random& r, std::string_view username) {
  return std::string(username) + "@" + std::string(r.Pick({"qq.com", "163.com", "126.com", "sina.com", "sohu.com"}));
}

std::string Mobile(Random& r) { return "13" + r.Digits(9); }

// Draws in statement order: the operands of + may be evaluated in any order.
std::string ClientAddress(Random& r) {
  std::string out = std::to_string(r.Between(58, 222));
  out += "." + std::to_string(r.Below(256));
  out += "." + std::to_string(r.Below(256));
  out += "." + std::to_string(r.Between(1, 254));
  return out;
}

class Filler {
 public:
  Filler(Connection& conn, const FillOptions& options)
      : conn_(conn), options_(options), random_(options.seed), text_(random_),
        end_(options.end.Serial()), start_(end_ - kSpanSeconds) {}

  FillCounts Run() {
    cities_ = ReadCities(conn_);
    categories_ = ReadSubCategories(conn_);
    Connection::Transaction transaction(conn_);
    AddMembers();
    AddNotices();
    AddFavourites();
    AddAnnouncements();
    AddGuestbook();
    transaction.Commit();
    return counts_;
  }

 private:
  void AddMembers() {
    const std::string hash = MemberPasswordHash(kMemberPassword);
    for (int64_t i = 1; i <= options_.members; ++i) {
      Member m{Username(random_, i), text_.PersonName()};
      const City& city = random_.Pick(cities_);
      const bool shop = random_.Percent(8);
      // Registered over the year before the first notice.
      const int64_t registered = start_ - kSpanSeconds + (kSpanSeconds * i) / (options_.members + 1);
      conn_.Execute(
          "INSERT INTO [user] (username, password, name, email, idcard, Sex, dianhua, youbian, dizhi, qq, zcdata, "
          "dlcs, jf, hb, a, b, c, d, sdname, sdjj, vip) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
          "?, ?, ?, ?)",
          {m.username, hash, m.name, EmailOf(random_, m.username), random_.Digits(18),
           static_cast<int>(random_.Below(2)), Mobile(random_), "5" + random_.Digits(5), text_.Address(city.name),
           random_.Digits(static_cast<int>(random_.Between(5, 10))), Text(At(registered)), random_.Between(1, 200),
           random_.Between(10, 500), random_.Between(0, 100), random_.Between(0, 5), random_.Between(0, 10),
           random_.Between(0, 5), random_.Between(0, 3),
           shop ? Variant(text_.ShopName(m.name, city.name)) : Variant::Null(),
           shop ? Variant(text_.ShopIntroduction(city.name)) : Variant::Null(), random_.Percent(2) ? 1 : 0});
      members_.push_back(std::move(m));
    }
    counts_.members = options_.members;
  }

  // Some members post far more than others.
  const Member& Poster() { return members_[random_.Below(random_.Below(members_.size()) + 1)]; }

  void AddNotices() {
    static const std::vector<std::string_view> colours = {"FF0000", "0000FF", "008000", "FF6600", "800080", "CC0000"};
    static const std::vector<int> days = {1, 3, 7, 15, 30, 90, 999};
    const int64_t step = std::max<int64_t>(1, kSpanSeconds / std::max<int64_t>(1, options_.notices));
    for (int64_t i = 0; i < options_.notices; ++i) {
      const Member& poster = Poster();
      const SubCategory& category = random_.Pick(categories_);
      const Topic& topic = TopicOf(category.id);
      const City& city = random_.Pick(cities_);
      const int type = text_.NoticeType(topic);
      const int64_t posted = start_ + (kSpanSeconds * i) / options_.notices + static_cast<int64_t>(random_.Below(step));
      const bool approved = random_.Percent(92);
      const int64_t replies = random_.Percent(20) ? random_.Between(1, 6) : 0;
      // Personals carry no price; other notices are negotiable now and then.
      const int64_t price =
          type >= 7 && type <= 8 ? 0 : random_.Percent(12) ? 0 : random_.Between(1, 50) * (random_.Percent(30) ? 100 : 10);
      const char* recommended = random_.Percent(1.5) ? "tui" : random_.Percent(0.5) ? "ttui" : "";
      conn_.Execute(
          "INSERT INTO xinxi (username, class1, class2, biaoti, leixing, jiage, sheng, shi, dizhi, qq, memo, name, "
          "email, dianhua, a, b, c, yz, fbsj, dqsj, ip, llcs, hfcs, tj, zt) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
          "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
          {poster.username, category.class1, category.id, text_.Title(topic, type, 20), type,
           static_cast<double>(price), city.sheng, city.shi, text_.Address(city.name),
           random_.Percent(60) ? random_.Digits(static_cast<int>(random_.Between(5, 10))) : std::string(),
           text_.Description(topic, type, city.name), FirstCharacters(poster.name, 15),
           EmailOf(random_, poster.username), Mobile(random_),
           random_.Percent(5) ? std::string(random_.Pick(colours)) : std::string("0"),
           random_.Percent(3) ? random_.Between(1, 10) : 0, random_.Percent(4) ? 1 : 0, approved ? 1 : 0,
           Text(At(posted)), Text(At(posted + random_.Pick(days) * kDay)), ClientAddress(random_),
           random_.Below(random_.Below(800) + 1), replies, recommended, random_.Percent(10) ? 1 : 0});
      const int64_t id = conn_.LastInsertId();
      int64_t replied = posted;
      for (int64_t k = 0; k < replies; ++k) {
        replied += random_.Between(60, kDay);
        conn_.Execute("INSERT INTO hf (xxid, username, neirong, hfsj) VALUES (?, ?, ?, ?)",
                      {std::to_string(id), random_.Pick(members_).username, text_.Reply(), Text(At(replied))});
      }
      counts_.replies += replies;
      counts_.approved += approved ? 1 : 0;
    }
    counts_.notices = options_.notices;
  }

  void AddFavourites() {
    if (options_.notices == 0) return;
    std::vector<int64_t> kept;
    for (const Member& m : members_) {
      if (!random_.Percent(35)) continue;
      kept.clear();
      const int64_t wanted = random_.Between(1, 8);
      for (int64_t k = 0; k < wanted; ++k) {
        const int64_t id = random_.Between(1, options_.notices);
        if (std::find(kept.begin(), kept.end(), id) != kept.end()) continue;
        kept.push_back(id);
        conn_.Execute("INSERT INTO shoucang (username, scid, scsj) VALUES (?, ?, ?)",
                      {m.username, std::to_string(id), Text(At(start_ + random_.Between(0, kSpanSeconds - 1)))});
        ++counts_.favourites;
      }
    }
  }

  void AddAnnouncements() {
    for (int kind = 0; kind <= 1; ++kind) {
      for (int i = 0; i < 30; ++i) {
        conn_.Execute("INSERT INTO gonggao (biaoti, neirong, te, data, leixing) VALUES (?, ?, ?, ?, ?)",
                      {text_.AnnouncementTitle(kind), text_.AnnouncementText(kind), random_.Percent(20) ? 1 : 0,
                       Text(At(start_ + (kSpanSeconds * i) / 30)), kind});
        ++counts_.announcements;
      }
    }
  }

  void AddGuestbook() {
    for (int i = 0; i < 60; ++i) {
      const int64_t asked = start_ + (kSpanSeconds * i) / 60;
      const bool answered = random_.Percent(66);
      conn_.Execute(
          "INSERT INTO gbook (username, lx, gbook1, fbsj, hf, gbook2, hfsj) VALUES (?, ?, ?, ?, ?, ?, ?)",
          {random_.Percent(50) ? random_.Pick(members_).username : std::string(), random_.Percent(20) ? 1 : 0,
           text_.GuestbookQuestion(), Text(At(asked)), answered ? 1 : 0,
           answered ? Variant(text_.GuestbookAnswer()) : Variant::Null(),
           answered ? Variant(Text(At(asked + kDay))) : Variant::Null()});
      ++counts_.guestbook;
    }
  }

  Connection& conn_;
  const FillOptions& options_;
  Random random_;
  ChineseText text_;
  const int64_t end_;
  const int64_t start_;
  std::vector<City> cities_;
  std::vector<SubCategory> categories_;
  std::vector<Member> members_;
  FillCounts counts_;
};

}  // namespace

fs::path DatabaseFileOf(const fs::path& root) { return root / "data" / "#data#.asp"; }

FillCounts FillSite(const FillOptions& options) {
  if (options.members < 1 && options.notices > 0) throw std::invalid_argument("notices need at least one member");
  fs::create_directories(options.root);
  if (!options.skeleton.empty())
    fs::copy(options.skeleton, options.root, fs::copy_options::recursive | fs::copy_options::skip_existing);
  for (const char* folder : {"data", "uptupian", "DataBackup", "ads/JS"}) fs::create_directories(options.root / folder);

  const fs::path database = DatabaseFileOf(options.root);
  if (fs::exists(database)) {
    if (!options.replace) throw std::runtime_error("the site root has a database already: " + database.string());
    RemoveDatabaseFiles(database);
  }
  // Filled beside the target and renamed into place when complete, so an
  // interrupted fill never leaves a half-filled database behind.
  fs::path building = database;
  building += ".filling";
  RemoveDatabaseFiles(building);
  try {
    CreateSiteDatabase(building, options.admin_password);
    FillCounts counts;
    {
      Connection conn = OpenForSetup(building.string());
      // No journal while filling: the file is not in use and is discarded
      // on failure. Back to the site's write-ahead log at the end.
      conn.Execute("PRAGMA journal_mode=OFF");
      conn.Execute("PRAGMA synchronous=OFF");
      conn.Execute("PRAGMA cache_size=-262144");
      counts = Filler(conn, options).Run();
      conn.Execute("PRAGMA journal_mode=WAL");
    }
    fs::rename(building, database);
    RemoveDatabaseFiles(building);
    return counts;
  } catch (...) {
    RemoveDatabaseFiles(building);
    throw;
  }
}

}  // namespace tarvenix::bench
