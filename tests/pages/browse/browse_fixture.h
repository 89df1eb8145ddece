// Notices for the browsing pages' tests, inserted as rows: a notice as a
// member would post it, approved, with any column changed.
#pragma once

#include <vector>
#include <map>
#include <string>
#include <utility>

#include "platform/text/script.h"
#include "support/site_fixture.h"

namespace tarvenix::testing {

// "YYYY-MM-DD HH:MM:SS" of today at `time`, `days` from now.
inline std::string DayText(int days, std::string_view time = "10:00:00") {
  const DateTime day = DateAdd("d", days, Now());
  return DateTime{day.year, day.month, day.day}.Text().substr(0, 11) + std::string(time);
}

class BrowseTest : public SiteTest {
 public:
  using Columns = std::vector<std::pair<std::string, Variant>>;

  // An approved notice in 电脑产品 / 台式电脑 (class1 1, class2 1), region
  // 岑南 / 澄岭市, published now, valid 30 days; `columns` override.
  int64_t InsertNotice(Columns columns = {}) {
    std::map<std::string, Variant> row = {
        {"username", "zhang"},      {"class1", 1},
        {"class2", 1},              {"biaoti", "九成新台式电脑"},
        {"leixing", 1},             {"jiage", 1500.0},
        {"sheng", "19"},            {"shi", "245"},
        {"memo", "配置见图"},        {"name", "张先生"},
        {"email", "zhang@example.com"}, {"dianhua", "13812345678"},
        {"qq", "123456"},           {"dizhi", "澄岭市东街1号"},
        {"ip", "10.0.0.8"},         {"a", "0"},
        {"b", 0},                   {"c", 0},
        {"yz", 1},                  {"fbsj", Now().Text()},
        {"dqsj", DateAdd("d", 30, Now()).Text()},
    };
    for (const auto& [column, value] : columns) row[column] = value;
    std::string names, marks;
    Params params;
    for (const auto& [column, value] : row) {
      names += (names.empty() ? "" : ", ") + column;
      marks += marks.empty() ? "?" : ", ?";
      params.push_back(value);
    }
    Db().Execute("INSERT INTO xinxi (" + names + ") VALUES (" + marks + ")", params);
    return Db().LastInsertId();
  }

  void InsertReply(int64_t notice, std::string_view username, std::string_view text) {
    Db().Execute("INSERT INTO hf (xxid, username, neirong) VALUES (?, ?, ?)",
                 {std::to_string(notice), std::string(username), std::string(text)});
  }

  static bool Has(const std::string& body, std::string_view text) { return body.find(text) != std::string::npos; }
  static std::size_t Occurrences(const std::string& body, std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = body.find(text); at != std::string::npos; at = body.find(text, at + text.size())) ++count;
    return count;
  }
};

}  // namespace tarvenix::testing
