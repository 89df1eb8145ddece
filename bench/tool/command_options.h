// Reading a subcommand's options.
#pragma once

#include <boost/program_options.hpp>

namespace tarvenix::bench {

// Stores the command line into the variables `described` names. False when
// --help was given: the text is printed then, and nothing is checked.
// Throws boost::program_options errors for a bad or missing option.
bool ReadOptions(int argc, char** argv, const boost::program_options::options_description& described);

}  // namespace tarvenix::bench
