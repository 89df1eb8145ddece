// The home page's tests: the browsing tests' notices, plus the other rows
// the home page reads (announcements, shops) and ways to cut its answer
// into its blocks.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "frame/frame_test_support.h"
#include "pages/browse/browse_fixture.h"

namespace tarvenix::testing {

class HomeTest : public BrowseTest {
 public:
  // A gonggao row: kind 0 announcement, 1 industry news.
  int64_t InsertGonggao(std::string_view title, int64_t kind, int64_t te = 0) {
    Db().Execute("INSERT INTO gonggao (biaoti, neirong, te, data, leixing) VALUES (?, '内容', ?, ?, ?)",
                 {std::string(title), te, Now().Text(), kind});
    return Db().LastInsertId();
  }

  // A member without the cost of hashing a password; a null shop name when
  // `sdname` is null.
  int64_t InsertShop(std::string_view username, const Variant& sdname, int64_t vip = 0) {
    Db().Execute("INSERT INTO [user] (username, password, sdname, vip) VALUES (?, 'x', ?, ?)",
                 {std::string(username), sdname, vip});
    return Db().LastInsertId();
  }

  std::string HomeBody() { return Get("/index.asp").Send().body; }

  // Every text between `from` and the next `to` in `text`, in order.
  static std::vector<std::string> AllBetween(std::string_view text, std::string_view from, std::string_view to) {
    std::vector<std::string> found;
    for (auto at = text.find(from); at != std::string_view::npos; at = text.find(from, at)) {
      at += from.size();
      const auto end = text.find(to, at);
      if (end == std::string_view::npos) break;
      found.emplace_back(text.substr(at, end - at));
      at = end + to.size();
    }
    return found;
  }
};

// The last line of the footer: a page that has it was written to its end.
inline constexpr std::string_view kFooterEnd =
    "法律声明：本站只提供二手信息交流平台，交易者自行分辨真假，如有损失，本站概不负责。";

}  // namespace tarvenix::testing

namespace tarvenix::testing {

// One link of a list: what its address names after the prefix (an id) and
// its text without tags.
struct ListLink {
  std::string key;
  std::string text;
  friend bool operator==(const ListLink&, const ListLink&) = default;
};

inline std::string WithoutTags(std::string_view html) {
  std::string out;
  bool in_tag = false;
  for (char c : html) {
    if (c == '<') in_tag = true;
    else if (c == '>') in_tag = false;
    else if (!in_tag) out += c;
  }
  return out;
}

// Every link in `html` whose start tag begins with `prefix`, in order: what
// follows the prefix up to a quote, blank, "&" or ">", and the link's text.
inline std::vector<ListLink> Links(std::string_view html, std::string_view prefix) {
  std::vector<ListLink> links;
  for (auto at = html.find(prefix); at != std::string_view::npos; at = html.find(prefix, at + 1)) {
    const auto key_start = at + prefix.size();
    const auto key_end = html.find_first_of("\"' &>", key_start);
    if (key_end == std::string_view::npos) break;
    const std::string key(html.substr(key_start, key_end - key_start));
    const auto open_end = html.find('>', key_end);
    const auto close = html.find("</a>", open_end);
    if (open_end == std::string_view::npos || close == std::string_view::npos) break;
    links.push_back({key, WithoutTags(html.substr(open_end + 1, close - open_end - 1))});
  }
  return links;
}

inline std::vector<std::string> Keys(const std::vector<ListLink>& links) {
  std::vector<std::string> keys;
  for (const ListLink& link : links) keys.push_back(link.key);
  return keys;
}

// The link prefixes of the home page's lists.
inline constexpr std::string_view kAnnouncementLink = "<a href=\"javascript:win=open('GONGGAO.ASP?id=";
inline constexpr std::string_view kNewsLink = "<a href=\"javascript:win=open('gonggao.asp?id=";
inline constexpr std::string_view kNoticeLink = "<a href=\"xinfo.asp?dick=";
inline constexpr std::string_view kTitledNoticeLink = "<a target=\"_blank\" href=xinfo.asp?dick=";
inline constexpr std::string_view kShopLink = "<a href=\"sdindex.asp?username=";

}  // namespace tarvenix::testing
