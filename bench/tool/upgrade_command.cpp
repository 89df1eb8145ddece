#include <boost/program_options.hpp>
#include <iostream>

#include "bench/tool/command_options.h"
#include "bench/tool/commands.h"
#include "bench/tool/site_filler.h"
#include "schema/site_database.h"

namespace tarvenix::bench {
namespace po = boost::program_options;

// Brings a filled site's database to this build's schema, as the server
// would at its start: once on the kept site instead of on every copy of it.
int UpgradeCommand(int argc, char** argv) {
  std::string root;
  po::options_description described("tarvenix_bench upgrade");
  described.add_options()("help", "show this text")  //
      ("root", po::value(&root)->required(), "site root whose database to upgrade");
  if (!ReadOptions(argc, argv, described)) return 0;
  const int found = UpgradeSiteDatabase(DatabaseFileOf(root));
  if (found != kSiteSchemaVersion)
    std::cout << "upgraded " << root << " from schema " << found << " to " << kSiteSchemaVersion << "\n";
  return 0;
}

}  // namespace tarvenix::bench
