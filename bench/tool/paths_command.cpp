// Addresses spread as visitors spread them over the lists and searches of a
// filled site, drawn with a seed: any category, sub-category, type or
// region list at any of its pages, and keywords taken from the notices'
// own titles. The same seed and site give the same addresses.
#include <boost/program_options.hpp>
#include <iostream>
#include <string>
#include <vector>

#include "bench/tool/command_options.h"
#include "bench/tool/commands.h"
#include "bench/tool/random.h"
#include "bench/tool/site_filler.h"
#include "platform/db/recordset.h"
#include "platform/text/encode.h"
#include "platform/text/utf8.h"

namespace tarvenix::bench {
namespace po = boost::program_options;
namespace {

int64_t Pages(int64_t count, int64_t page_size) { return count <= 0 ? 1 : (count + page_size - 1) / page_size; }

int64_t ApprovedCount(Connection& conn, const std::string& where, const Params& params) {
  return conn.Scalar("SELECT coalesce(sum(n), 0) FROM notice_counts WHERE yz = 1" + where, params).Integer();
}

// A list of `info` and the pager's way of naming it after "page=N".
struct InfoList {
  std::string query;
  int64_t pages;
};

std::vector<InfoList> InfoLists(Connection& conn) {
  std::vector<InfoList> lists;
  lists.push_back({"&class1=&class2=&dick=", Pages(ApprovedCount(conn, "", {}), 25)});
  Recordset rows;
  rows.Open("SELECT id FROM class1 ORDER BY id", conn);
  for (; !rows.Eof(); rows.MoveNext()) {
    const Variant id = rows("id");
    lists.push_back({"&class1=" + id.Text() + "&class2=&dick=1", Pages(ApprovedCount(conn, " AND class1 = ?", {id}), 25)});
  }
  rows.Close();
  rows.Open("SELECT id, class1 FROM class2 ORDER BY id", conn);
  for (; !rows.Eof(); rows.MoveNext()) {
    const Variant id = rows("id"), top = rows("class1");
    lists.push_back({"&class1=" + top.Text() + "&class2=" + id.Text() + "&dick=2",
                     Pages(ApprovedCount(conn, " AND class1 = ? AND class2 = ?", {top, id}), 25)});
  }
  rows.Close();
  for (int type = 1; type <= 9; ++type)
    lists.push_back({"&class1=&class2=&dick=3&leixing=" + std::to_string(type),
                     Pages(ApprovedCount(conn, " AND leixing = ?", {Variant(type)}), 25)});
  return lists;
}

std::vector<InfoList> RegionLists(Connection& conn) {
  std::vector<InfoList> lists;
  Recordset rows;
  rows.Open("SELECT id, sheng FROM shi ORDER BY id", conn);
  for (; !rows.Eof(); rows.MoveNext()) {
    const std::string city = rows("id").Text(), province = rows("sheng").Text();
    lists.push_back({"&sheng=" + province + "&shi=" + city + "&class1=&class2=&leixing=&key=",
                     Pages(ApprovedCount(conn, " AND sheng = ? AND shi = ?", {Variant(province), Variant(city)}), 30)});
  }
  return lists;
}

// Keywords as visitors type them: two characters of a title (a word), or
// four (two words), from the titles of notices drawn at random.
std::vector<std::string> Keywords(Connection& conn, Random& random, int count) {
  const int64_t last = conn.Scalar("SELECT max(id) FROM xinxi").Integer();
  std::vector<std::string> keys;
  while (static_cast<int>(keys.size()) < count) {
    const Variant title = conn.Scalar("SELECT biaoti FROM xinxi WHERE id >= ? ORDER BY id LIMIT 1",
                                      {Variant(static_cast<long long>(random.Between(1, last)))});
    // Each character's bytes and whether it is a Chinese one.
    std::vector<std::pair<std::string, bool>> characters;
    const std::string text = title.Text();
    for (size_t at = 0; at < text.size();) {
      const utf8::Decoded decoded = utf8::DecodeAt(text, at);
      characters.emplace_back(text.substr(at, decoded.length), decoded.code_point >= 0x4E00 && decoded.code_point <= 0x9FFF);
      at += decoded.length;
    }
    const size_t length = random.Percent(70) ? 2 : 4;
    if (characters.size() < length) continue;
    const size_t at = random.Below(characters.size() - length + 1);
    std::string key;
    bool all_chinese = true;
    for (size_t k = at; k < at + length; ++k) {
      key += characters[k].first;
      all_chinese = all_chinese && characters[k].second;
    }
    if (all_chinese) keys.push_back(key);
  }
  return keys;
}

}  // namespace

int PathsCommand(int argc, char** argv) {
  std::string root, kind;
  int count = 2000, keywords = 300, most_pages = 50;
  uint64_t seed = 1;
  po::options_description described("tarvenix_bench paths");
  described.add_options()("help", "show this text")                                             //
      ("root", po::value(&root)->required(), "filled site root")                                 //
      ("kind", po::value(&kind)->required(), "info, dusearch or search1")                        //
      ("count", po::value(&count), "addresses to draw (default 2000)")                           //
      ("seed", po::value(&seed), "random seed (default 1)")                                      //
      ("keywords", po::value(&keywords), "search1: distinct keywords to draw them from (default 300)")  //
      ("most-pages", po::value(&most_pages), "search1: pages 1 to this (default 50)");
  if (!ReadOptions(argc, argv, described)) return 0;

  Connection conn;
  conn.Open(DatabaseFileOf(root).string());
  Random random(seed * 7919 + 46);
  if (kind == "info" || kind == "dusearch") {
    const std::vector<InfoList> lists = kind == "info" ? InfoLists(conn) : RegionLists(conn);
    for (int i = 0; i < count; ++i) {
      const InfoList& list = random.Pick(lists);
      std::cout << "/" << kind << ".asp?page=" << random.Between(1, list.pages) << list.query << "\n";
    }
    return 0;
  }
  if (kind == "search1") {
    const std::vector<std::string> keys = Keywords(conn, random, keywords);
    for (int i = 0; i < count; ++i) {
      std::cout << "/search1.asp?page=" << random.Between(1, most_pages)
                << "&class1=&class2=&leixing=&key=" << UrlEncode(random.Pick(keys)) << "\n";
    }
    return 0;
  }
  std::cerr << "unknown --kind " << kind << "\n";
  return 2;
}

}  // namespace tarvenix::bench
