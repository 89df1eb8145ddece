#include <boost/program_options.hpp>
#include <fstream>
#include <iostream>

#include "bench/tool/command_options.h"
#include "bench/tool/commands.h"
#include "bench/tool/post_requests.h"
#include "bench/tool/site_filler.h"
#include "platform/settings/secrets_file.h"

namespace tarvenix::bench {
namespace po = boost::program_options;

int PostsCommand(int argc, char** argv) {
  PostOptions options;
  std::string root, secret_file, out_file;
  po::options_description described("tarvenix_bench posts");
  described.add_options()("help", "show this text")                                            //
      ("root", po::value(&root)->required(), "the filled site root")                            //
      ("secret-file", po::value(&secret_file)->required(), "the installation's secrets file")   //
      ("server-name", po::value(&options.server_name)->default_value("127.0.0.1"), "Host of the load")
      ("count", po::value(&options.count)->default_value(options.count), "requests to write")  //
      ("seed", po::value(&options.seed)->default_value(options.seed), "random seed")           //
      ("out", po::value(&out_file)->required(), "file to write");
  if (!ReadOptions(argc, argv, described)) return 0;
  options.database = DatabaseFileOf(root);
  options.secret = LoadSecrets(secret_file).login_state_secret;
  if (options.secret.empty()) throw std::runtime_error("no login-state secret in " + secret_file);

  std::ofstream out(out_file, std::ios::binary | std::ios::trunc);
  const int64_t members = WritePostRequests(options, out);
  out.close();
  if (!out) throw std::runtime_error("cannot write " + out_file);
  std::cout << "wrote " << options.count << " posting requests of " << members << " members to " << out_file << "\n";
  return 0;
}

}  // namespace tarvenix::bench
