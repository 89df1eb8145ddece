#include <sys/resource.h>

#include <boost/program_options.hpp>
#include <chrono>
#include <fstream>
#include <iostream>
#include <latch>
#include <sstream>
#include <thread>
#include <vector>

#include "app/server_settings.h"
#include "app/site_setup.h"
#include "bench/tool/command_options.h"
#include "bench/tool/commands.h"
#include "platform/host/host.h"
#include "platform/settings/installation.h"
#include "runtime/registry.h"

namespace tarvenix::bench {
namespace po = boost::program_options;
namespace {

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

std::vector<std::string> ReadTargets(const std::string& file) {
  std::vector<std::string> targets;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) targets.push_back(line);
  return targets;
}

}  // namespace

// What one page costs without HTTP: the request goes straight to the host,
// many times over. On one thread, the figure that moves when a page gets
// cheaper, whatever else the machine is doing; profile it with perf. On
// several threads at once, what the pages cost one another through what
// they share (the database file's write turn, its page caches).
int CostCommand(int argc, char** argv) {
  std::string root, target, paths;
  int64_t count = 2000;
  int threads = 1;
  po::options_description described("tarvenix_bench cost");
  described.add_options()("help", "show this text")                                        //
      ("root", po::value(&root)->required(), "the filled site root")                        //
      ("target", po::value(&target), "path and query, as sent")                             //
      ("paths", po::value(&paths), "a file of targets, one a line, taken in turn instead")  //
      ("count", po::value(&count)->default_value(count), "requests to run on each thread")  //
      ("threads", po::value(&threads)->default_value(threads), "threads running requests at once");
  if (!ReadOptions(argc, argv, described)) return 0;
  std::vector<std::string> targets = paths.empty() ? std::vector<std::string>{} : ReadTargets(paths);
  if (!target.empty()) targets.push_back(target);
  if (targets.empty() || threads < 1) {
    std::cerr << "tarvenix_bench cost: give --target or --paths, and --threads of 1 or more\n";
    return 2;
  }

  InstallationSettings& settings = MutableInstallation();
  settings.Set("root", root);
  std::ostringstream ignored;
  PrepareSite(settings, ignored);
  Host host(HostConfigFrom(settings), RunRegisteredPage);

  auto run = [&](const std::string& path) {
    HttpRequest request;
    request.target = path;
    request.headers = {{"Host", "127.0.0.1"}, {"User-Agent", "tarvenix_bench"}};
    return host.Handle(std::move(request));
  };
  const HttpResponse first = run(targets.front());
  // Each thread warms its own handle pool and caches, then all run their
  // share at once, each starting at a place in the targets of its own.
  std::latch warmed(threads + 1);
  std::latch done(threads);
  auto work = [&](int thread) {
    for (size_t i = 0; i < targets.size() && i < 8; ++i) run(targets[i]);
    warmed.arrive_and_wait();
    for (int64_t i = 0; i < count; ++i) run(targets[(thread * 7919 + i) % targets.size()]);
    done.count_down();
  };
  std::vector<std::thread> running;
  for (int t = 0; t < threads; ++t) running.emplace_back(work, t);
  warmed.arrive_and_wait();
  const double cpu_before = CpuSeconds();
  const auto started = std::chrono::steady_clock::now();
  done.wait();
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  const double cpu = CpuSeconds() - cpu_before;
  for (auto& thread : running) thread.join();
  const double requests = static_cast<double>(count) * threads;
  std::cout << (paths.empty() ? target : paths) << ": status " << first.status << ", " << first.Body().size()
            << " bytes, " << static_cast<int64_t>(cpu / requests * 1e6) << " us CPU per request, "
            << static_cast<int64_t>(requests / wall) << " requests/s (" << count << " requests on each of "
            << threads << (threads == 1 ? " thread)\n" : " threads)\n");
  return 0;
}

}  // namespace tarvenix::bench
