// Requests a test sends to the running binary over HTTP: a form posted
// from the site's own origin, with the cookies earlier answers set.
#pragma once

#include <cctype>
#include <cstddef>
#include <string>
#include <string_view>

#include "../platform/host/raw_http_client.h"

namespace tarvenix::testing_app {

// Every cookie an answer sets, as a Cookie header sends them back.
inline std::string CookiesOf(const testing_host::RawAnswer& answer) {
  std::string cookies;
  const std::string mark = "\r\nSet-Cookie: ";
  for (std::size_t at = answer.head.find(mark); at != std::string::npos; at = answer.head.find(mark, at)) {
    at += mark.size();
    const std::size_t end = answer.head.find_first_of(";\r", at);
    cookies += (cookies.empty() ? "" : "; ") + answer.head.substr(at, end - at);
  }
  return cookies;
}

inline std::string FormEncoded(std::string_view text) {
  static const char* const hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text)
    if (std::isalnum(c))
      out += static_cast<char>(c);
    else
      out.append({'%', hex[c >> 4], hex[c & 15]});
  return out;
}

inline std::string PostRequest(unsigned short port, std::string_view path, const std::string& cookies, const std::string& body) {
  const std::string origin = "http://127.0.0.1:" + std::to_string(port);
  return "POST " + std::string(path) + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\nOrigin: " + origin +
         "\r\nCookie: " + cookies + "\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
         std::to_string(body.size()) + "\r\n\r\n" + body;
}

}  // namespace tarvenix::testing_app
