#include <sys/resource.h>

#include <boost/program_options.hpp>
#include <chrono>
#include <iostream>
#include <sstream>

#include "app/server_settings.h"
#include "app/site_setup.h"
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

}  // namespace

// What one page costs without HTTP: the request goes straight to the host
// on this thread, many times over. The figure that moves when a page gets
// cheaper, whatever else the machine is doing; profile it with perf.
int CostCommand(int argc, char** argv) {
  std::string root, target;
  int64_t count = 2000;
  po::options_description described("tarvenix_bench cost");
  described.add_options()("help", "show this text")                               //
      ("root", po::value(&root)->required(), "the filled site root")               //
      ("target", po::value(&target)->required(), "path and query, as sent")        //
      ("count", po::value(&count)->default_value(count), "requests to run");
  po::variables_map given;
  po::store(po::parse_command_line(argc, argv, described), given);
  if (given.count("help")) {
    std::cout << described;
    return 0;
  }
  po::notify(given);

  InstallationSettings& settings = MutableInstallation();
  settings.Set("root", root);
  std::ostringstream ignored;
  PrepareSite(settings, ignored);
  Host host(HostConfigFrom(settings), RunRegisteredPage);

  auto run = [&] {
    HttpRequest request;
    request.target = target;
    request.headers = {{"Host", "127.0.0.1"}, {"User-Agent", "tarvenix_bench"}};
    return host.Handle(std::move(request));
  };
  const HttpResponse first = run();  // warms the handle pool and the caches
  const double cpu_before = CpuSeconds();
  const auto started = std::chrono::steady_clock::now();
  for (int64_t i = 0; i < count; ++i) run();
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  const double cpu = CpuSeconds() - cpu_before;
  std::cout << target << ": status " << first.status << ", " << first.Body().size() << " bytes, "
            << static_cast<int64_t>(cpu / count * 1e6) << " us CPU and " << static_cast<int64_t>(wall / count * 1e6)
            << " us per request (" << count << " requests, one thread)\n";
  return 0;
}

}  // namespace tarvenix::bench
