// The binary's command line:
//   tarvenix [--root DIR] [--listen HOST:PORT] [--config FILE] [--threads N]
// The configuration file is read first; the command line wins over it.
#pragma once

#include <string>

#include "platform/settings/installation.h"

namespace tarvenix {

struct CommandLine {
  bool help = false;
  std::string help_text;  // usage and every setting with its default
};

// Fills `settings`; throws std::exception with a readable text when an
// option or the configuration file is wrong.
CommandLine ReadCommandLine(int argc, const char* const argv[], InstallationSettings& settings);

}  // namespace tarvenix
