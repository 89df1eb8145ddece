// A request as it arrived and an answer as it leaves, independent of the
// socket layer: the HTTP server fills one and sends the other, and tests
// call the host with them directly.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace tarvenix {

struct HttpRequest {
  std::string method = "GET";
  std::string target = "/";  // path and query string, undecoded
  std::vector<std::pair<std::string, std::string>> headers;  // names as sent
  std::string body;                                           // raw bytes
  std::string remote_address = "127.0.0.1";
  std::string local_address = "127.0.0.1";
  unsigned short local_port = 80;

  // First header of that name (ignoring case), "" when absent.
  std::string Header(std::string_view name) const;
};

struct HttpResponse {
  int status = 200;
  std::vector<std::pair<std::string, std::string>> headers;  // Set-Cookie may repeat
  std::string body;                                           // bytes as sent

  std::string Header(std::string_view name) const;
  std::vector<std::string> Headers(std::string_view name) const;
};

}  // namespace tarvenix
