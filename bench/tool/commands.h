// The subcommands of tarvenix_bench; each returns the process exit status.
#pragma once

namespace tarvenix::bench {

int FillCommand(int argc, char** argv);
int CheckCommand(int argc, char** argv);
int PostsCommand(int argc, char** argv);
int FetchCommand(int argc, char** argv);
int CostCommand(int argc, char** argv);
int PathsCommand(int argc, char** argv);
int UpgradeCommand(int argc, char** argv);
int SteadyPostsCommand(int argc, char** argv);
int RestoreReadsCommand(int argc, char** argv);
int ForgedCaptchasCommand(int argc, char** argv);

}  // namespace tarvenix::bench
