#include "app/command_line.h"

#include <gtest/gtest.h>

#include "../platform/host/host_test_support.h"

namespace tarvenix {
namespace {

using testing_host::TempFolder;

CommandLine Read(std::vector<std::string> arguments, InstallationSettings& settings) {
  std::vector<const char*> argv{"tarvenix"};
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  return ReadCommandLine(static_cast<int>(argv.size()), argv.data(), settings);
}

TEST(CommandLine, CommandLineWinsOverTheFileWhichWinsOverDefaults) {
  TempFolder folder;
  auto config = folder.Write("tarvenix.ini", "root = /srv/from-file\nlisten = 0.0.0.0:80\nGuardContactQQ = 777\n");
  InstallationSettings settings;
  CommandLine result =
      Read({"--config", config.string(), "--listen", "127.0.0.1:9000", "--threads", "3"}, settings);
  EXPECT_FALSE(result.help);
  EXPECT_EQ(settings.Get("listen"), "127.0.0.1:9000");
  EXPECT_EQ(settings.Get("threads"), "3");
  EXPECT_EQ(settings.Get("root"), "/srv/from-file");
  EXPECT_EQ(settings.Get("GuardContactQQ"), "777");
  EXPECT_EQ(settings.Get("SessionMinutes"), "20");

  InstallationSettings plain;
  Read({"--root", "elsewhere"}, plain);
  EXPECT_EQ(plain.Get("root"), "elsewhere");
  EXPECT_EQ(plain.Get("listen"), "127.0.0.1:8080");
}

TEST(CommandLine, HelpListsOptionsAndSettings) {
  InstallationSettings settings;
  CommandLine result = Read({"--help"}, settings);
  EXPECT_TRUE(result.help);
  for (const char* expected : {"--root", "--listen", "--config", "--threads", "BodyLimit", "FirstAdminPassword"})
    EXPECT_NE(result.help_text.find(expected), std::string::npos) << expected;
}

TEST(CommandLine, WrongOptionsAndFilesAreRefused) {
  TempFolder folder;
  auto bad = folder.Write("bad.ini", "NoSuchSetting = 1\n");
  InstallationSettings settings;
  EXPECT_ANY_THROW(Read({"--port", "80"}, settings));
  EXPECT_ANY_THROW(Read({"--root"}, settings));
  EXPECT_ANY_THROW(Read({"--config", bad.string()}, settings));
  EXPECT_ANY_THROW(Read({"--config", (folder.path() / "missing.ini").string()}, settings));
}

}  // namespace
}  // namespace tarvenix
