// One keep-alive HTTP connection of the benchmark commands, over libcurl:
// GET and form POST, the status and the body of each answer.
#pragma once

#include <curl/curl.h>

#include <string>

namespace tarvenix::bench {

class HttpClient {
 public:
  // `keep_cookies`: the answers' cookies are kept in memory and sent back,
  // as a browser does; otherwise none is ever sent.
  explicit HttpClient(bool keep_cookies, long timeout_seconds = 120);
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // The status (0: no answer) and the body in `body`.
  long Get(const std::string& url, std::string& body);
  // `origin`, when not empty, is sent as the Origin header.
  long Post(const std::string& url, const std::string& form, const std::string& origin, std::string& body);

 private:
  long Send(const std::string& url, const std::string* form, const std::string& origin, std::string& body);

  CURL* curl_;
};

}  // namespace tarvenix::bench
