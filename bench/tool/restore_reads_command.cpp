// tarvenix_bench restore-reads: an administrator restores the backup again
// and again over HTTP while clients read pages, each read timed. Logs in
// as the administrator, reads every path once (so that what is slow later
// is the restore's doing, not a first read), starts the clients, each
// reading the paths in turn from its own place in the list on one
// keep-alive connection, then posts the restores one after the other and
// lets the clients read a little longer. Prints every restore's time and,
// of the reads in flight while a restore ran, the count, how many took
// longer than --slow-ms, p50, p99 and max, and the slowest of them with
// their paths and when they began (and in which restore, how far into it).
#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <boost/program_options.hpp>
#include <chrono>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "bench/tool/command_options.h"
#include "bench/tool/commands.h"
#include "bench/tool/http_client.h"

namespace tarvenix::bench {
namespace {

namespace po = boost::program_options;
using Clock = std::chrono::steady_clock;

struct Read {
  size_t path = 0;
  Clock::time_point start{}, end{};
  long status = 0;
  double Ms() const { return std::chrono::duration<double, std::milli>(end - start).count(); }
};

struct Restore {
  Clock::time_point start{}, end{};
  bool done = false;
};

std::string Escaped(CURL* curl, const std::string& text) {
  char* escaped = curl_easy_escape(curl, text.c_str(), static_cast<int>(text.size()));
  std::string out = escaped ? escaped : "";
  curl_free(escaped);
  return out;
}

// "成功恢复数据" in GBK: the restore page's word that it restored.
const std::string kRestoredGbk = "\xB3\xC9\xB9\xA6\xBB\xD6\xB8\xB4\xCA\xFD\xBE\xDD";

double Seconds(Clock::time_point from, Clock::time_point to) { return std::chrono::duration<double>(to - from).count(); }

}  // namespace

int RestoreReadsCommand(int argc, char** argv) {
  std::string url, paths_file, admin_name = "admin", admin_password = "bench-admin";
  int clients = 4, restores = 5;
  double slow_ms = 1500, settle = 2;
  po::options_description described("tarvenix_bench restore-reads");
  described.add_options()("help", "show this text")                                                     //
      ("url", po::value(&url)->required(), "the server, e.g. http://127.0.0.1:18080")                    //
      ("paths", po::value(&paths_file)->required(), "the paths the clients read, one a line")            //
      ("clients", po::value(&clients)->default_value(clients), "clients reading at once")                //
      ("restores", po::value(&restores)->default_value(restores), "restores, one after the other")       //
      ("slow-ms", po::value(&slow_ms)->default_value(slow_ms), "a read in flight longer than this is slow")  //
      ("settle", po::value(&settle)->default_value(settle), "seconds of reads before the first restore and after the last")  //
      ("admin", po::value(&admin_name)->default_value(admin_name), "the administrator's name")             //
      ("password", po::value(&admin_password)->default_value(admin_password), "the administrator's password");
  if (!ReadOptions(argc, argv, described)) return 0;

  std::vector<std::string> paths;
  {
    std::ifstream in(paths_file);
    for (std::string line; std::getline(in, line);)
      if (!line.empty()) paths.push_back(line);
  }
  if (paths.empty()) throw std::runtime_error("no paths in " + paths_file);

  HttpClient admin(/*keep_cookies=*/true);
  std::string body;
  {
    CURL* escaper = curl_easy_init();
    const std::string form = "username=" + Escaped(escaper, admin_name) + "&password=" + Escaped(escaper, admin_password);
    curl_easy_cleanup(escaper);
    const long status = admin.Post(url + "/admin/loginchk.asp", form, url, body);
    if (status != 302) throw std::runtime_error("the administrator login failed: status " + std::to_string(status));
  }
  for (size_t i = 0; i < paths.size(); ++i)
    if (const long status = admin.Get(url + paths[i], body); status != 200)
      throw std::runtime_error(paths[i] + " answered " + std::to_string(status));

  std::atomic<bool> stop{false};
  std::mutex mutex;
  std::vector<Read> reads;
  std::vector<std::thread> readers;
  for (int c = 0; c < clients; ++c)
    readers.emplace_back([&, c] {
      HttpClient client(/*keep_cookies=*/true);
      std::string answer;
      std::vector<Read> own;
      for (size_t k = static_cast<size_t>(c) * paths.size() / clients; !stop; ++k) {
        const size_t path = k % paths.size();
        Read read{.path = path, .start = Clock::now()};
        read.status = client.Get(url + paths[path], answer);
        read.end = Clock::now();
        own.push_back(read);
      }
      std::lock_guard lock(mutex);
      reads.insert(reads.end(), own.begin(), own.end());
    });

  const std::string restore_form =
      "backpath=..%2FDataBackup%2F%23databack%23.asp&DBpath=..%2Fdata%2F%23data%23.asp&action=Restore";
  std::vector<Restore> done;
  std::this_thread::sleep_for(std::chrono::duration<double>(settle));
  for (int r = 0; r < restores; ++r) {
    Restore restore{.start = Clock::now()};
    const long status = admin.Post(url + "/admin/admin_Redata.asp", restore_form, url, body);
    restore.end = Clock::now();
    restore.done = status == 200 && body.find(kRestoredGbk) != std::string::npos;
    done.push_back(restore);
  }
  std::this_thread::sleep_for(std::chrono::duration<double>(settle));
  stop = true;
  for (std::thread& reader : readers) reader.join();

  const Clock::time_point first = done.front().start, last = done.back().end;
  bool all_restored = true;
  for (size_t r = 0; r < done.size(); ++r) {
    all_restored = all_restored && done[r].done;
    std::cout << "restore " << r + 1 << " " << (done[r].done ? "done" : "FAILED") << " " << std::fixed
              << std::setprecision(2) << Seconds(done[r].start, done[r].end) << " s (from " << Seconds(first, done[r].start)
              << " s)\n";
  }
  // In flight: begun before the last restore ended and ended after the first began.
  std::vector<Read> in_flight;
  int64_t outside = 0, failed = 0;
  for (const Read& read : reads) {
    failed += read.status != 200;
    if (read.start < last && read.end > first)
      in_flight.push_back(read);
    else
      ++outside;
  }
  std::sort(in_flight.begin(), in_flight.end(), [](const Read& a, const Read& b) { return a.Ms() < b.Ms(); });
  const auto at = [&](double share) {
    return in_flight.empty() ? 0.0 : in_flight[std::min(in_flight.size() - 1, static_cast<size_t>(in_flight.size() * share))].Ms();
  };
  const auto slow = std::count_if(in_flight.begin(), in_flight.end(), [&](const Read& r) { return r.Ms() > slow_ms; });
  std::cout << std::setprecision(1) << "reads in flight " << in_flight.size() << " over " << slow_ms << "ms " << slow
            << " p50ms " << at(0.5) << " p99ms " << at(0.99) << " maxms " << (in_flight.empty() ? 0 : in_flight.back().Ms())
            << " failed " << failed << " (reads outside the restores " << outside << ")\n";
  for (size_t k = in_flight.size(); k > 0 && in_flight.size() - k < 10; --k) {
    const Read& read = in_flight[k - 1];
    // The restore it began in (or the last one begun before it), and how far into it.
    size_t during = 0;
    while (during + 1 < done.size() && done[during + 1].start <= read.start) ++during;
    std::cout << "  " << read.Ms() << " ms from " << std::setprecision(2) << Seconds(first, read.start) << " s ("
              << (read.start < done[during].start ? "before restore "
                  : read.start < done[during].end ? "restore "
                                                  : "after restore ")
              << during + 1 << " + "
              << Seconds(done[during].start, read.start) << " s) " << paths[read.path] << std::setprecision(1)
              << "\n";
  }
  return all_restored && failed == 0 ? 0 : 1;
}

}  // namespace tarvenix::bench
