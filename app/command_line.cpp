/*
 * Turns the arguments into installation settings and the help text. Options are parsed with
 * Boost.Program_options, the configuration file is loaded into the settings, and the options given
 * are then set over it. Values stay text here; their form is checked when the server's
 * configuration is built from them.
 */
#include "app/command_line.h"

#include <boost/program_options.hpp>
#include <sstream>

namespace tarvenix {

namespace po = boost::program_options;

namespace {

std::string HelpText(const po::options_description& options) {
  std::ostringstream out;
  out << "Usage: tarvenix [--root DIR] [--listen HOST:PORT] [--config FILE] [--threads N]\n\n"
      << options << "\nSettings of the configuration file (INI: Name = value), with their defaults:\n";
  // Listed from the known settings, so a setting added there appears in the help by itself.
  for (const SettingDefinition& setting : KnownSettings()) {
    out << "  " << setting.name << " = " << setting.default_value << "\n      " << setting.help << "\n";
  }
  return out.str();
}

}  // namespace

CommandLine ReadCommandLine(int argc, const char* const argv[], InstallationSettings& settings) {
  po::options_description options("Options");
  options.add_options()                                                       //
      ("help", "show this text")                                              //
      ("root", po::value<std::string>(), "site root folder (default ./site)")  //
      ("listen", po::value<std::string>(), "address served, HOST:PORT (default 127.0.0.1:8080)")
      ("config", po::value<std::string>(), "configuration file (INI) of installation settings")
      ("threads", po::value<std::string>(), "worker threads (default: one per core)");

  po::variables_map given;
  // Throws on an unknown option or a missing value; main prints the text and exits with 2.
  po::store(po::command_line_parser(argc, argv).options(options).run(), given);

  CommandLine result;
  // Answered before the configuration file is read, so a broken file does not stand in the way of
  // --help.
  if (given.count("help")) {
    result.help = true;
    result.help_text = HelpText(options);
    return result;
  }
  if (given.count("config")) settings.LoadFile(given["config"].as<std::string>());
  for (const char* name : {"root", "listen", "threads"})
    if (given.count(name)) settings.Set(name, given[name].as<std::string>());
  return result;
}

}  // namespace tarvenix
