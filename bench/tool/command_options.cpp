/*
 * Parses a subcommand's options and answers --help before notify, the step that demands required
 * options and fills the bound variables.
 */
#include "bench/tool/command_options.h"

#include <iostream>

namespace tarvenix::bench {

namespace po = boost::program_options;

bool ReadOptions(int argc, char** argv, const po::options_description& described) {
  po::variables_map given;
  po::store(po::parse_command_line(argc, argv, described), given);
  if (given.count("help")) {
    std::cout << described;
    return false;
  }
  po::notify(given);
  return true;
}

}  // namespace tarvenix::bench
