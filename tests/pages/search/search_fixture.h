// What the search pages' tests share: notices stored with every required
// column, and reading back what a search answer lists.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "support/site_fixture.h"

namespace tarvenix::search_testing {

// A stored notice; each test changes what it is about.
struct Notice {
  std::string biaoti = "二手电脑";
  int64_t class1 = 1, class2 = 1, leixing = 1, yz = 1;
  std::string sheng = "19", shi = "245";
  std::string name = "张三";
  double jiage = 100;
  int64_t zt = 0;
  std::string fbsj = "2024-03-05 09:07:02";
  std::string dqsj = "2099-01-01 00:00:00";
};

// The empty-result line.
inline constexpr std::string_view kNoResults = "该类别中暂无任何信息或您选择的关键字和类别错误！";

struct Footer {
  int64_t records = -1, pages = -1, page = -1;
};

struct PagerLinks {
  std::string first, previous, next, last;
};

class SearchTest : public testing::SiteTest {
 protected:
  int64_t AddNotice(const Notice& n) {
    Db().Execute(
        "INSERT INTO xinxi (username, class1, class2, biaoti, leixing, jiage, sheng, shi, memo, name, email, "
        "dianhua, zt, yz, fbsj, dqsj) VALUES ('poster', ?, ?, ?, ?, ?, ?, ?, 'memo', ?, 'a@b.cn', '123', ?, ?, ?, ?)",
        {n.class1, n.class2, n.biaoti, n.leixing, n.jiage, n.sheng, n.shi, n.name, n.zt, n.yz, n.fbsj, n.dqsj});
    return Db().LastInsertId();
  }
  // `count` notices alike; their ids, oldest first.
  std::vector<int64_t> AddNotices(int count, const Notice& n = {}) {
    std::vector<int64_t> ids;
    for (int i = 0; i < count; ++i) ids.push_back(AddNotice(n));
    return ids;
  }
  // Local time `offset` from now ("+1 day"), as stored.
  std::string LocalTime(std::string_view offset) {
    return Scalar("SELECT datetime('now', 'localtime', ?)", {std::string(offset)}).Text();
  }
};

// The part of an answer between the results header and the pager.
inline std::string ResultRows(const std::string& body) {
  const auto start = body.find("有效期</td>");
  const auto end = body.find("共有<font", start);
  if (start == std::string::npos || end == std::string::npos) return {};
  return body.substr(start, end - start);
}

// The ids of the notices listed, in the order shown.
inline std::vector<int64_t> ListedIds(const std::string& body) {
  const std::string rows = ResultRows(body);
  static const std::regex link(R"(href=xinfo\.asp\?dick=(\d+) )");
  std::vector<int64_t> ids;
  for (std::sregex_iterator it(rows.begin(), rows.end(), link), end; it != end; ++it) {
    ids.push_back(std::stoll((*it)[1]));
  }
  return ids;
}

inline Footer ReadFooter(const std::string& body) {
  static const std::regex counts(
      "共有<font color=#db0000>(-?\\d+)</font>条记录 分<font color=#db0000>(-?\\d+)</font>页显示/当前第"
      "<font color=#db0000>(-?\\d+)</font>页");
  std::smatch m;
  if (!std::regex_search(body, m, counts)) return {};
  return {std::stoll(m[1]), std::stoll(m[2]), std::stoll(m[3])};
}

inline PagerLinks ReadPagerLinks(const std::string& body) {
  auto href = [&](std::string_view label) {
    const std::regex link("<a href=\"([^\"]*)\">" + std::string(label) + "</a>");
    std::smatch m;
    return std::regex_search(body, m, link) ? m[1].str() : std::string();
  };
  return {href("首页"), href("上一页"), href("下一页"), href("尾页")};
}

// The ids `ids` from the newest, `count` of them from position `skip`.
inline std::vector<int64_t> NewestFirst(std::vector<int64_t> ids, std::size_t skip = 0,
                                        std::size_t count = SIZE_MAX) {
  std::vector<int64_t> out(ids.rbegin(), ids.rend());
  if (skip >= out.size()) return {};
  out.erase(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(skip));
  if (count < out.size()) out.resize(count);
  return out;
}

inline std::size_t Occurrences(std::string_view text, std::string_view what) {
  std::size_t n = 0;
  for (auto at = text.find(what); at != std::string_view::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

}  // namespace tarvenix::search_testing
