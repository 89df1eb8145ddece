#include <boost/program_options.hpp>
#include <chrono>
#include <iostream>

#include "bench/tool/command_options.h"
#include "bench/tool/commands.h"
#include "bench/tool/site_filler.h"

namespace tarvenix::bench {
namespace po = boost::program_options;

int FillCommand(int argc, char** argv) {
  FillOptions options;
  std::string root, skeleton = TARVENIX_SOURCE_DIR "/site", end;
  po::options_description described("tarvenix_bench fill");
  described.add_options()("help", "show this text")                                        //
      ("root", po::value(&root)->required(), "site root to make")                           //
      ("notices", po::value(&options.notices)->default_value(options.notices), "notices")  //
      ("members", po::value(&options.members)->default_value(options.members), "members")  //
      ("seed", po::value(&options.seed)->default_value(options.seed), "random seed")       //
      ("skeleton", po::value(&skeleton)->default_value(skeleton), "site files copied into the root")
      ("end", po::value(&end), "time of the newest notice, YYYY-MM-DD HH:MM:SS (default 2025-06-30 12:00:00)")
      ("replace", po::bool_switch(&options.replace), "replace the root's database when it has one");
  if (!ReadOptions(argc, argv, described)) return 0;
  options.root = root;
  options.skeleton = skeleton;
  if (!end.empty() && !DateTime::Parse(end, options.end)) throw std::invalid_argument("not a date: " + end);

  const auto started = std::chrono::steady_clock::now();
  const FillCounts counts = FillSite(options);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::cout << "filled " << options.root.string() << " in " << seconds << " s: " << counts.notices << " notices ("
            << counts.approved << " approved), " << counts.members << " members, " << counts.replies
            << " replies, " << counts.favourites << " favourites, " << counts.announcements << " announcements, "
            << counts.guestbook << " guestbook entries\n";
  return 0;
}

}  // namespace tarvenix::bench
