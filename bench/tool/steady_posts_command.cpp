// tarvenix_bench steady-posts: members posting at a steady rate over HTTP
// beside a read load, each post counted as stored or not. Posts lines of a
// requests file (`posts`' format: the member's Cookie header, a tab, the
// form body) from --first on, one every 1/rate seconds on one keep-alive
// connection, for --duration seconds; then reads the site's database (the
// server may go on running: a post is answered as stored only once it is
// on disk) and counts, by each post's QQ number, which of them are rows.
// With --approve each post answered as stored is approved at once by this
// process writing the file itself, as an administrator's tool beside the
// server would: the notice then enters its lists at their head.
#include <curl/curl.h>

#include <algorithm>
#include <boost/program_options.hpp>
#include <chrono>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "bench/tool/command_options.h"
#include "bench/tool/commands.h"
#include "bench/tool/site_filler.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"

namespace tarvenix::bench {
namespace {

namespace po = boost::program_options;

size_t Append(char* data, size_t size, size_t count, void* out) {
  static_cast<std::string*>(out)->append(data, size * count);
  return size * count;
}

// The value of the form's `qq` field.
std::string QqOf(const std::string& body) {
  const size_t at = body.find("qq=") == 0 ? 0 : body.find("&qq=");
  if (at == std::string::npos) return "";
  const size_t from = body.find('=', at) + 1;
  return body.substr(from, body.find('&', from) - from);
}

struct Post {
  std::string qq;
  bool answered = false;
  bool accepted = false;
  double ms = 0;
};

}  // namespace

int SteadyPostsCommand(int argc, char** argv) {
  std::string url, requests_file, marker_file, root;
  double rate = 5, duration = 10;
  int64_t first = 0;
  bool approve = false;
  po::options_description described("tarvenix_bench steady-posts");
  described.add_options()("help", "show this text")                                                  //
      ("url", po::value(&url)->required(), "the server, e.g. http://127.0.0.1:18080")                 //
      ("requests", po::value(&requests_file)->required(), "posting requests (tarvenix_bench posts)")  //
      ("marker", po::value(&marker_file)->required(), "file holding the success text's GBK bytes")   //
      ("root", po::value(&root)->required(), "the site root, to count the rows stored")              //
      ("rate", po::value(&rate)->default_value(rate), "posts a second")                              //
      ("duration", po::value(&duration)->default_value(duration), "seconds")                         //
      ("first", po::value(&first)->default_value(first), "the first line posted (0 = the first)")  //
      ("approve", po::bool_switch(&approve), "approve each stored post at once, writing the file");
  if (!ReadOptions(argc, argv, described)) return 0;

  std::ifstream marker_in(marker_file, std::ios::binary);
  const std::string marker((std::istreambuf_iterator<char>(marker_in)), std::istreambuf_iterator<char>());
  const auto count = static_cast<size_t>(std::max(1.0, rate * duration));
  std::vector<std::pair<std::string, std::string>> lines;  // cookie, body
  {
    std::ifstream in(requests_file);
    std::string line;
    for (int64_t n = 0; std::getline(in, line) && lines.size() < count; ++n) {
      if (n < first) continue;
      const size_t tab = line.find('\t');
      if (tab == std::string::npos) continue;
      lines.emplace_back(line.substr(0, tab), line.substr(tab + 1));
    }
  }
  if (lines.size() < count) throw std::runtime_error("the requests file is too short: raise --posts");

  Connection approver;
  int64_t newest_before = 0;
  if (approve) {
    approver.Open(DatabaseFileOf(root).string());
    newest_before = approver.Scalar("SELECT coalesce(max(id), 0) FROM xinxi").Integer();
  }
  int64_t approved = 0;
  CURL* curl = curl_easy_init();
  if (!curl) throw std::runtime_error("curl_easy_init failed");
  const std::string target = url + "/addxinxichk.asp";
  std::vector<Post> posts;
  const auto start = std::chrono::steady_clock::now();
  const auto interval = std::chrono::duration<double>(1.0 / rate);
  for (size_t k = 0; k < count; ++k) {
    std::this_thread::sleep_until(start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(interval * k));
    Post post{.qq = QqOf(lines[k].second)};
    std::string body;
    curl_slist* headers = nullptr;
    headers = curl_slist_append(headers, ("Cookie: " + lines[k].first).c_str());
    headers = curl_slist_append(headers, "Content-Type: application/x-www-form-urlencoded");
    curl_easy_setopt(curl, CURLOPT_URL, target.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, lines[k].second.c_str());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(lines[k].second.size()));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Append);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 30L);
    const auto sent = std::chrono::steady_clock::now();
    const CURLcode rc = curl_easy_perform(curl);
    post.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sent).count();
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_slist_free_all(headers);
    post.answered = rc == CURLE_OK;
    post.accepted = post.answered && status == 200 && body.find(marker) != std::string::npos;
    if (approve && post.accepted) {
      // The rows the triggers change are counted too: one post, one approval.
      approved += approver.Execute("UPDATE xinxi SET yz = 1 WHERE id > ? AND qq = ? AND yz = 0",
                                   {Variant(static_cast<long long>(newest_before)), Variant(post.qq)}) > 0;
    }
    posts.push_back(post);
  }
  curl_easy_cleanup(curl);

  Connection conn;
  conn.Open(DatabaseFileOf(root).string());
  // The posts are the newest notices: their QQ numbers among the last rows.
  std::set<std::string> stored_qq;
  {
    Recordset rows;
    rows.Open("SELECT qq FROM xinxi WHERE id > (SELECT max(id) FROM xinxi) - ?", conn, adOpenKeyset, adLockReadOnly,
              {Variant(static_cast<long long>(posts.size() * 4 + 1000))});
    for (; !rows.Eof(); rows.MoveNext()) stored_qq.insert(rows("qq").Text());
  }
  int64_t accepted = 0, accepted_stored = 0, other_stored = 0;
  std::vector<double> ms;
  for (const Post& post : posts) {
    const bool stored = stored_qq.contains(post.qq);
    accepted += post.accepted;
    accepted_stored += post.accepted && stored;
    other_stored += !post.accepted && stored;
    ms.push_back(post.ms);
  }
  std::sort(ms.begin(), ms.end());
  const double p99 = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
  std::cout << "steady posts " << posts.size() << " sent " << accepted << " accepted " << accepted_stored
            << " accepted_stored " << other_stored << " other_stored " << p99 << " p99ms " << approved
            << " approved\n";
  return accepted_stored == accepted ? 0 : 1;
}

}  // namespace tarvenix::bench
