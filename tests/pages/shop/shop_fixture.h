// What the shop pages' tests share: members with shops, their notices, the
// shop settings of the config row, and reading back what a list shows.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "support/site_fixture.h"

namespace tarvenix::shop_testing {

struct Notice {
  std::string username = "u1";
  std::string biaoti = "二手电脑";
  std::string memo = "好电脑";
  std::string a = "0";
  int64_t b = 0, c = 0, yz = 1;
  std::string tupian = "0";
  std::string fbsj = "2024-03-05 09:07:02";
};

class ShopTest : public testing::SiteTest {
 protected:
  // A member row without the cost of hashing a password nobody uses here.
  int64_t InsertMember(std::string_view username, std::string_view,
                       std::initializer_list<std::pair<std::string_view, Variant>> columns = {}) {
    std::string names = "username, password", marks = "?, 'x'";
    Params values{std::string(username)};
    for (const auto& [column, value] : columns) {
      names += ", " + std::string(column);
      marks += ", ?";
      values.push_back(value);
    }
    Db().Execute("INSERT INTO [user] (" + names + ") VALUES (" + marks + ")", values);
    return Db().LastInsertId();
  }

  int64_t AddNotice(const Notice& n) {
    Db().Execute(
        "INSERT INTO xinxi (username, class1, class2, biaoti, leixing, jiage, sheng, shi, memo, name, email, "
        "dianhua, a, b, c, yz, tupian, fbsj, dqsj) VALUES (?, 1, 1, ?, 1, 10, '19', '245', ?, '张三', 'a@b.cn', "
        "'123', ?, ?, ?, ?, ?, ?, '2099-01-01 00:00:00')",
        {n.username, n.biaoti, n.memo, n.a, n.b, n.c, n.yz, n.tupian, n.fbsj});
    return Db().LastInsertId();
  }
  void ShopSettings(int64_t spzs, int64_t flxx, int64_t huiyuansp, int64_t huiyuanxx) {
    Db().Execute("UPDATE config SET spzs = ?, flxx = ?, huiyuansp = ?, huiyuanxx = ?",
                 {spzs, flxx, huiyuansp, huiyuanxx});
  }
};

// The notice ids a shop list links, in the order shown.
inline std::vector<int64_t> ListedIds(const std::string& body) {
  static const std::regex link(R"re(href="xinfo\.asp\?dick=(\d+)")re");
  std::vector<int64_t> ids;
  for (std::sregex_iterator it(body.begin(), body.end(), link), end; it != end; ++it) {
    ids.push_back(std::stoll((*it)[1]));
  }
  return ids;
}

// The text with its tags removed.
inline std::string Text(const std::string& html) { return std::regex_replace(html, std::regex("<[^>]*>"), ""); }

inline bool Has(const std::string& body, std::string_view part) { return body.find(part) != std::string::npos; }

}  // namespace tarvenix::shop_testing
