// A request as it arrived and an answer as it leaves, independent of the
// socket layer: the HTTP server fills one and sends the other, and tests
// call the host with them directly.
#pragma once

#include <memory>
#include <string>
#include <string_view>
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
  unsigned version = 11;  // 10 or 11, for SERVER_PROTOCOL

  // First header of that name (ignoring case), "" when absent.
  std::string Header(std::string_view name) const;
};

struct HttpResponse {
  int status = 200;
  std::vector<std::pair<std::string, std::string>> headers;  // Set-Cookie may repeat
  std::string body;                                           // bytes as sent
  // Bytes kept in memory by the host (static files): sent in place of `body`
  // without a copy per request.
  std::shared_ptr<const std::string> shared_body;

  // The bytes that are sent: shared_body when set, else body.
  std::string_view Body() const { return shared_body ? std::string_view(*shared_body) : std::string_view(body); }
  std::string Header(std::string_view name) const;
  std::vector<std::string> Headers(std::string_view name) const;
};

}  // namespace tarvenix
