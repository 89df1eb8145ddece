// Every address the pages name answers. On a small filled site, the home
// page, the member menu and the administration menu are fetched as a
// visitor, a member and an administrator; so is every page they link, and
// every same-site address those pages name (links, pictures, backgrounds,
// forms, style sheets, scripts, frames, the targets of window.open) is
// fetched in turn. None may answer 404 or 500, except the few addresses the
// site names but does not hold (kSuppliedElsewhere), and every popup they
// open may scroll and be resized, call no dialog today's browsers lack
// without a window in its place, and scale no advertisement's picture to a
// box of the advertisement's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "support/admin_login.h"
#include "support/site_fixture.h"

namespace tarvenix {
namespace {

namespace fs = std::filesystem;
using testing::Browser;
using testing::PageResult;

// Addresses outside the system: the everyday-services page of the original
// installation, the download page's footer pages and its files, and the
// shop front's movie. An operator supplies them (README, "What it does not
// do"). Compared by the start of the path, without letter case. (The
// statistics application and the forum are asked for only once named.)
constexpr std::string_view kSuppliedElsewhere[] = {
    "/bianmin.asp",                                                                                  // services
    "/about.htm",     "/contact.htm",    "/adservice.htm", "/disclaimer.htm", "/links.htm",            // footer
    "/ads/ietoolbar.htm", "/images/647daohang.rar",                                                  // downloads
    "/sdpic/intro.swf",                                                                              // shop movie
};

bool IsSuppliedElsewhere(std::string_view path) {
  return std::any_of(std::begin(kSuppliedElsewhere), std::end(kSuppliedElsewhere), [&](std::string_view start) {
    if (path.size() < start.size()) return false;
    for (std::size_t i = 0; i < start.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(path[i])) != std::tolower(static_cast<unsigned char>(start[i])))
        return false;
    return true;
  });
}

// Logging out, or deleting (a page, or a "dick=del" that removes a category
// with its notices and their pictures), in the middle would leave the rest
// of a role's crawl with less to see: these are fetched last.
bool ChangesWhatOthersShow(std::string_view address) {
  const std::string_view page = address.substr(0, address.find('?'));
  return address.find("del") != std::string_view::npos || page == "/userout.asp" || page == "/admin/out.asp";
}

std::string Unescaped(std::string value) {
  for (auto [entity, c] : {std::pair{"&amp;", "&"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&lt;", "<"}, {"&gt;", ">"}}) {
    for (std::size_t at = value.find(entity); at != std::string::npos; at = value.find(entity, at + 1))
      value.replace(at, std::string_view(entity).size(), c);
  }
  return value;
}

// The address `reference` names from the page at `base` ("/admin/left.asp"),
// as a path with its query ("/css.CSS"); "" for anything not on this site.
std::string SiteAddress(std::string reference, std::string_view base) {
  reference = Unescaped(reference);
  while (!reference.empty() && (reference.front() == ' ' || reference.front() == '\t')) reference.erase(0, 1);
  while (!reference.empty() && (reference.back() == ' ' || reference.back() == '\t')) reference.pop_back();
  if (const auto hash = reference.find('#'); hash != std::string::npos) reference.erase(hash);
  if (reference.empty()) return "";
  const std::string lower = [&] {
    std::string l = reference;
    std::transform(l.begin(), l.end(), l.begin(), [](unsigned char c) { return std::tolower(c); });
    return l;
  }();
  for (std::string_view scheme : {"javascript:", "mailto:", "tencent:", "data:", "about:"})
    if (lower.rfind(scheme, 0) == 0) return "";
  if (lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0) {
    const std::size_t start = reference.find("//") + 2;
    const std::size_t slash = reference.find('/', start);
    std::string host = reference.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (const auto colon = host.find(':'); colon != std::string::npos) host.erase(colon);
    if (host != testing::kServerName) return "";
    reference = slash == std::string::npos ? "/" : reference.substr(slash);
  } else if (reference.front() == '?') {
    reference = std::string(base) + reference;
  } else if (reference.front() != '/') {
    std::string folder(base.substr(0, base.rfind('/') + 1));
    reference = folder + reference;
  }
  // Fold "./" and "../" of the path (never above the root).
  const std::size_t query = reference.find('?');
  const std::string path = reference.substr(0, query);
  std::vector<std::string> parts;
  std::size_t from = 1;
  while (from <= path.size()) {
    std::size_t to = path.find('/', from);
    if (to == std::string::npos) to = path.size();
    const std::string part = path.substr(from, to - from);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (part != "." && !(part.empty() && to < path.size())) {
      parts.push_back(part);
    }
    from = to + 1;
  }
  std::string folded;
  for (const std::string& part : parts) folded += "/" + part;
  if (folded.empty()) folded = "/";
  return folded + (query == std::string::npos ? "" : reference.substr(query));
}

// Every address an answer names: attribute values, url(...) of style
// rules, and the first argument of the window openers. Markup shown as text
// (a snippet to copy onto another site) counts where it names this site in
// full.
std::vector<std::string> NamedAddresses(const std::string& text) {
  static const std::regex kPatterns[] = {
      std::regex(R"re((?:^|[\s<])(?:href|src|background|action|data)\s*=\s*\\?"([^"\\]*)\\?")re", std::regex::icase),
      std::regex(R"re((?:^|[\s<])(?:href|src|background|action|data)\s*=\s*'([^']*)')re", std::regex::icase),
      std::regex(R"re((?:^|[\s<])(?:href|src|background|action|data)\s*=\s*([^\s"'>\\&]+)(?=[\s>]))re",
                 std::regex::icase),
      std::regex(R"re(url\(\s*['"]?([^'")]+)['"]?\s*\))re", std::regex::icase),
      std::regex(R"re((?:window\.open|\bopen|MM_openBrWindow|showModalDialog)\s*\(\s*'([^']*)')re"),
      std::regex(R"re((?:window\.open|\bopen|MM_openBrWindow)\s*\(\s*"([^"]*)")re"),
      std::regex(R"re((?:href|src)=&quot;(https?://[^&]*)&quot;)re", std::regex::icase),
  };
  std::vector<std::string> found;
  for (const std::regex& pattern : kPatterns) {
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it) {
      const std::string value = (*it)[1].str();
      // Pieces of addresses a script puts together are no addresses.
      if (value.find('+') != std::string::npos && value.find("'") != std::string::npos) continue;
      found.push_back(value);
    }
  }
  return found;
}

// The window features of every opener an answer holds that would keep a
// popup from scrolling or being resized: with today's fonts a popup's form
// can be taller than the window made for it.
std::vector<std::string> FixedPopups(const std::string& text) {
  static const std::regex kOpener(
      R"re((?:window\.open|\bopen|MM_openBrWindow)\s*\(\s*(['"])[^'"]*\1\s*,\s*(['"])[^'"]*\2\s*,\s*(['"])([^'"]*)\3)re");
  std::vector<std::string> fixed;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), kOpener); it != std::sregex_iterator(); ++it) {
    const std::string features = (*it)[4].str();
    if (features.find("scrollbars=yes") == std::string::npos || features.find("resizable=yes") == std::string::npos)
      fixed.push_back(features);
  }
  return fixed;
}

// What an answer holds that today's browsers cannot show: a call of the
// modal dialog they no longer have, without the sized window they open in
// its place; in an advertisement's script, a picture scaled to the width of
// a box the kind positions itself (the fading kind's box is zero wide, so
// the picture would be too).
std::vector<std::string> TodaysBrowserFaults(const std::string& text, bool script) {
  auto count = [&](std::string_view part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  };
  std::vector<std::string> faults;
  if (count("showModalDialog(") != count("if(window.showModalDialog){window.showModalDialog("))
    faults.push_back("showModalDialog without a window where it is missing");
  if (script && count("max-width:100%") > 0 && (count("position:absolute") > 0 || count("position: absolute") > 0))
    faults.push_back("a picture scaled to a positioned box's width");
  return faults;
}

// A script, whatever type it is sent with: the advertisement slots' scripts
// come from a page.
bool IsScript(const PageResult& answer, std::string_view path) {
  return answer.Header("Content-Type").find("javascript") != std::string::npos || path.find("/ads/ad.asp") == 0;
}

bool IsPage(const PageResult& answer, std::string_view path) {
  return answer.Header("Content-Type").find("text/html") == 0 && !IsScript(answer, path);
}

// Pages this many steps from a start page are read for the addresses they
// name (the popups of the lists are two steps from the menus).
constexpr int kPageSteps = 3;

class EveryNamedAddress : public testing::SiteTest {
 protected:
  void SetUp() override {
    SiteTest::SetUp();
    FillSite();
  }

  void FillSite() {
    fs::copy_file(SiteRoot() / "images" / "tupian.jpg", SiteRoot() / "uptupian" / "20240305090702.jpg");
    fs::copy_file(SiteRoot() / "ad" / "adceshi.gif", SiteRoot() / "uptupian" / "20240306090702.gif");
    member_id = std::to_string(InsertMember(
        "zhang", "secret1",
        {{"name", "张三"}, {"email", "zhang@example.com"}, {"hb", 50}, {"a", 2}, {"b", 2}, {"c", 2}, {"d", 2},
         {"sdname", "张三小店"}, {"sdjj", "本店出售二手电脑"}, {"zcdata", "2024-03-01 08:00:00"}}));
    const char* notice =
        "INSERT INTO xinxi (username, class1, class2, biaoti, leixing, jiage, sheng, shi, memo, name, email, "
        "dianhua, qq, fbsj, dqsj, yz, c, tupian, tj, b, a) VALUES ('zhang', 1, 1, ?, 1, 100, '19', '245', '九成新', "
        "'张三', 'zhang@example.com', '13800000000', '12345', '2024-03-05 09:07:02', '2099-03-05 09:07:02', ?, "
        "?, ?, ?, ?, ?)";
    Db().Execute(notice, {"二手电脑", 1, 1, "20240305090702.jpg", "ttui", 2, "FF0000"});
    Db().Execute(notice, {"旧书出售", 1, 1, "20240306090702.gif", "tui", 0, "0"});
    Db().Execute(notice, {"求购自行车", 0, 0, "0", "", 0, "0"});
    // Recommended for the picture box, with no picture of its own.
    Db().Execute(notice, {"八成新书桌", 1, 0, "0", "ttui", 0, "0"});
    Db().Execute("INSERT INTO hf (xxid, username, neirong) VALUES ('1', 'zhang', '还在卖吗？')");
    Db().Execute("INSERT INTO shoucang (username, scid) VALUES ('zhang', '2')");
    Db().Execute("INSERT INTO gbook (username, lx, gbook1, fbsj, hf, gbook2, hfsj) VALUES "
                 "('zhang', 0, '怎么发布信息？', '2024-03-05 10:00:00', 1, '点发布信息。', '2024-03-05 11:00:00'),"
                 "('', 1, '投诉一条信息', '2024-03-06 10:00:00', 0, NULL, NULL)");
    Db().Execute("INSERT INTO gonggao (biaoti, neirong, te, data, leixing) VALUES "
                 "('网站开通', '欢迎使用', 1, '2024-03-01 08:00:00', 0), ('行业新闻', '内容', 0, '2024-03-02 08:00:00', 1)");
    Db().Execute("INSERT INTO detail (title, url, classid, memo, verity) SELECT '好网站', 'http://www.example.cn/', "
                 "classid, '一个网站', 1 FROM feilei ORDER BY classid LIMIT 1");
    Db().Execute("INSERT INTO detail (title, url, classid, memo, verity) SELECT '待审网站', 'http://www.example.org/', "
                 "classid, '等待审核', 0 FROM feilei ORDER BY classid LIMIT 1");
    // Every kind of advertisement, each in a slot the pages embed, with the
    // site's own pictures and pages as its sources.
    struct Ad {
      const char* adid;
      int kind;
      const char* src;
    };
    const Ad ads[] = {
        {"i1103701", 1, "/ad/adceshi.gif"}, {"ggg01", 1, "/ad/adceshi2.gif"}, {"gg01", 2, "/ad/ggwtg4.gif"},
        {"gg02", 3, "/ad/ggwtg4.gif"},      {"gg03", 4, "/ad/ggwtg4.gif"},    {"ggg02", 5, "/ad/adceshi.gif"},
        {"i1103702", 6, "/gonggao.asp"},    {"i1103703", 7, "<b>本站广告</b>"}, {"i1103704", 8, "/gonggao.asp"},
        {"i1103705", 9, "/gonggao.asp"},    {"i1103706", 10, "/ad/ggwtg4.gif"}, {"link01", 1, "/ad/ggwtg4.gif"},
        {"www01", 1, "/ad/ggwtg4.gif"},     {"www04", 1, "/ad/adceshi.gif"},
    };
    for (const Ad& ad : ads) {
      Db().Execute("UPDATE ad SET ADType = ?, ADSrc = ?, ADWidth = 88, ADHeight = 31, ADLink = '/gbook.asp', "
                   "ADAlt = '广告', ADStopDate = '2099-01-01 00:00:00' WHERE ADID = ?",
                   {ad.kind, ad.src, ad.adid});
    }
  }

  // Fetches `starts`, the pages they name, and what those pages name; a
  // script or style sheet is read for what it names in turn. Returns each
  // address that answered 404 or 500, with the page that named it.
  std::vector<std::string> Crawl(Browser& browser, const std::vector<std::string>& starts) {
    std::map<std::string, std::string> named_by;  // address -> first page naming it
    // What a script writes into a page is read against the page's address.
    std::map<std::string, std::string> document_of;
    std::set<std::string> fetched;
    std::vector<std::string> failures, deferred;
    std::vector<std::string> level = starts;
    for (const std::string& start : starts) named_by.emplace(start, "(start)");
    for (int depth = 0; !level.empty(); ++depth) {
      std::vector<std::string> next;
      for (const std::string& address : level) {
        if (!fetched.insert(address).second) continue;
        if (ChangesWhatOthersShow(address)) {
          deferred.push_back(address);
          continue;
        }
        const PageResult answer = browser.Get(address).Send();
        ++fetches_;
        if (answer.status == 404 || answer.status >= 500)
          failures.push_back(std::to_string(answer.status) + " " + address + " (named by " + named_by[address] + ")");
        // Pages of the first two steps are read for their addresses; so is
        // every script and style sheet they bring.
        const bool page = IsPage(answer, address);
        const bool read = page ? depth < kPageSteps : IsScript(answer, address) || answer.Header("Content-Type") == "text/css";
        if (answer.status != 200 || !read) continue;
        const std::string document = page || !document_of.count(address) ? address : document_of[address];
        for (const std::string& features : FixedPopups(answer.body))
          failures.push_back("popup '" + features + "' on " + address);
        for (const std::string& fault : TodaysBrowserFaults(answer.body, IsScript(answer, address)))
          failures.push_back(fault + " on " + address);
        for (const std::string& reference : NamedAddresses(answer.body)) {
          const std::string target = SiteAddress(reference, document.substr(0, document.find('?')));
          if (target.empty() || IsSuppliedElsewhere(target) || fetched.count(target)) continue;
          if (named_by.emplace(target, address).second) {
            document_of.emplace(target, document);
            next.push_back(target);
          }
        }
      }
      std::sort(next.begin(), next.end());
      level = next;
    }
    for (const std::string& address : deferred) {
      const PageResult answer = browser.Get(address).Send();
      if (answer.status == 404 || answer.status >= 500)
        failures.push_back(std::to_string(answer.status) + " " + address + " (named by " + named_by[address] + ")");
    }
    return failures;
  }

  std::string member_id;
  int fetches_ = 0;
};

TEST_F(EveryNamedAddress, AnswersForTheVisitorTheMemberAndTheAdministrator) {
  struct Role {
    const char* name;
    std::vector<std::string> starts;
  };
  const Role roles[] = {
      {"visitor", {"/index.asp"}},
      {"member", {"/index.asp", "/user.asp"}},
      {"administrator", {"/index.asp", "/admin/index.asp", "/admin/left.asp"}},
  };
  for (const Role& role : roles) {
    SCOPED_TRACE(role.name);
    Browser browser = NewBrowser();
    // The administrators' popups about notices need a member login as well.
    if (std::string_view(role.name) != "visitor") {
      const PageResult login =
          browser.Post("/loginchk.asp").Form("username", "zhang").Form("password", "secret1").Send();
      ASSERT_EQ(login.status, 302) << login.body;
    }
    if (std::string_view(role.name) == "administrator") {
      ASSERT_NO_FATAL_FAILURE(testing::LogInAsAdministrator(browser));
    }
    const std::vector<std::string> failures = Crawl(browser, role.starts);
    std::string list;
    for (const std::string& failure : failures) list += "\n  " + failure;
    EXPECT_TRUE(failures.empty()) << failures.size() << " addresses do not answer:" << list;
  }
  // A crawl that reached little would prove little.
  EXPECT_GT(fetches_, 300);
}

}  // namespace
}  // namespace tarvenix
