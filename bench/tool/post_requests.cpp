#include "bench/tool/post_requests.h"

#include <sqlite3.h>

#include <stdexcept>
#include <vector>

#include "bench/tool/chinese_text.h"
#include "bench/tool/random.h"
#include "includes/login_state.h"
#include "platform/db/connection.h"
#include "platform/text/encode.h"

namespace tarvenix::bench {
namespace {

struct Poster {
  std::string cookie;  // the value of the Cookie header
  std::string name;
  std::string email;
};

struct Place {
  std::string id;
  std::string parent;
  std::string name;
};

std::vector<Place> ReadPlaces(Connection& conn, std::string_view sql) {
  std::vector<Place> out;
  sqlite3_stmt* stmt = conn.Prepare(sql, {});
  while (sqlite3_step(stmt) == SQLITE_ROW)
    out.push_back({reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                   reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)),
                   reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2))});
  sqlite3_reset(stmt);
  if (out.empty()) throw std::runtime_error("no rows for: " + std::string(sql));
  return out;
}

std::vector<Poster> ReadPosters(Connection& conn, const PostOptions& options) {
  std::vector<Poster> out;
  sqlite3_stmt* stmt = conn.Prepare("SELECT id, username, name, email, password FROM [user] ORDER BY id", {});
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    MemberLoginState state{reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)),
                           std::to_string(sqlite3_column_int64(stmt, 0)), options.server_name};
    const auto* password = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 4));
    std::string cookie = MemberLoginCookie(
        state, SignMemberLoginState(state, options.secret, MemberPasswordDigest(password ? password : "")));
    const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
    const auto* email = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3));
    out.push_back({std::move(cookie), name ? name : "联系人", email ? email : "bench@example.com"});
  }
  sqlite3_reset(stmt);
  if (out.empty()) throw std::runtime_error("the site has no members to post");
  return out;
}

class Form {
 public:
  Form& Add(std::string_view key, std::string_view utf8_value) {
    if (!body_.empty()) body_ += '&';
    body_ += UrlEncode(key) + "=" + UrlEncode(utf8_value);
    return *this;
  }
  const std::string& Body() const { return body_; }

 private:
  std::string body_;
};

// Each request's QQ number is its own, so the stored rows show whether a
// post was lost or stored twice.
constexpr int64_t kFirstToken = 800'000'000;

}  // namespace

int64_t WritePostRequests(const PostOptions& options, std::ostream& out) {
  Connection conn;
  conn.Open(options.database.string());
  const std::vector<Poster> posters = ReadPosters(conn, options);
  const std::vector<Place> categories =
      ReadPlaces(conn, "SELECT CAST(id AS TEXT), CAST(class1 AS TEXT), class2 FROM class2 ORDER BY id");
  const std::vector<Place> cities =
      ReadPlaces(conn, "SELECT CAST(id AS TEXT), CAST(sheng AS TEXT), shi FROM shi ORDER BY id");
  conn.Close();

  Random random(options.seed);
  ChineseText text(random);
  for (int64_t i = 0; i < options.count; ++i) {
    const Poster& poster = posters[static_cast<std::size_t>(i) % posters.size()];
    const Place& category = random.Pick(categories);
    const Place& city = random.Pick(cities);
    const Topic& topic = TopicOf(std::stoll(category.id));
    const int type = text.NoticeType(topic);
    const std::string code = std::to_string(random.Between(1000, 9999));
    Form form;
    form.Add("class1", category.parent).Add("class2", category.id);
    form.Add("biaoti", text.Title(topic, type, 20)).Add("leixing", std::to_string(type));
    form.Add("jiage", std::to_string(random.Between(0, 5000)));
    form.Add("sheng", city.parent).Add("shi", city.id);
    form.Add("dizhi", text.Address(city.name)).Add("qq", std::to_string(kFirstToken + i));
    form.Add("memo", text.Description(topic, type, city.name));
    form.Add("name", FirstCharacters(poster.name, 15)).Add("email", poster.email);
    form.Add("dianhua", "13" + random.Digits(9));
    form.Add("a", "0").Add("b", "0").Add("c", "0").Add("d", "0");
    form.Add("days", std::string(random.Pick({"1", "3", "7", "15", "30", "90", "999"})));
    form.Add("yzm", code).Add("yzm1", code);
    out << poster.cookie << '\t' << form.Body() << '\n';
  }
  return static_cast<int64_t>(std::min<std::size_t>(posters.size(), static_cast<std::size_t>(options.count)));
}

}  // namespace tarvenix::bench
