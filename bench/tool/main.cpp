// tarvenix_bench: the benchmarks' helper. Fills a site root, checks it,
// upgrades it, writes the posting load's requests, saves pages for the
// ceiling, posts at a steady rate beside a load and measures what one page
// costs without HTTP, times reads while the backup is restored, and floods
// the administrators' login with forged captcha tokens.
#include <iostream>
#include <string_view>

#include "bench/tool/commands.h"

int main(int argc, char** argv) {
  using namespace tarvenix::bench;
  const std::string_view command = argc > 1 ? argv[1] : "";
  try {
    if (command == "fill") return FillCommand(argc - 1, argv + 1);
    if (command == "check") return CheckCommand(argc - 1, argv + 1);
    if (command == "posts") return PostsCommand(argc - 1, argv + 1);
    if (command == "fetch") return FetchCommand(argc - 1, argv + 1);
    if (command == "cost") return CostCommand(argc - 1, argv + 1);
    if (command == "paths") return PathsCommand(argc - 1, argv + 1);
    if (command == "upgrade") return UpgradeCommand(argc - 1, argv + 1);
    if (command == "steady-posts") return SteadyPostsCommand(argc - 1, argv + 1);
    if (command == "restore-reads") return RestoreReadsCommand(argc - 1, argv + 1);
    if (command == "forged-captchas") return ForgedCaptchasCommand(argc - 1, argv + 1);
  } catch (const std::exception& e) {
    std::cerr << "tarvenix_bench " << command << ": " << e.what() << "\n";
    return 1;
  }
  std::cerr << "usage: tarvenix_bench fill|check|posts|fetch|cost|paths|upgrade|steady-posts|restore-reads|forged-captchas [options] (--help after a command lists them)\n";
  return 2;
}
