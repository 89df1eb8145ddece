// Posting requests for the posting load: one line per request, the member
// login cookie and the form body as a browser sends them (GBK,
// percent-encoded), separated by a tab. Members take turns, and each post
// is a valid notice without props.
#pragma once

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>

namespace tarvenix::bench {

struct PostOptions {
  std::filesystem::path database;  // the filled site's database
  std::string secret;              // the installation's login-state secret
  std::string server_name;         // the Host the load sends (the cookie's domain)
  int64_t count = 20'000;
  uint64_t seed = 2;
};

// Writes `count` lines; returns how many members take part.
int64_t WritePostRequests(const PostOptions& options, std::ostream& out);

}  // namespace tarvenix::bench
