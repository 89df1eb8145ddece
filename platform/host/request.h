// The page's view of the request (the host's Request object).
//
// Values are UTF-8: percent-decoded bytes (and "+") are read as GBK. Keys
// match without regard to case; a key given twice reads as its values joined
// by ", "; keys keep the order in which they first stand in the raw text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/host/http_message.h"

namespace tarvenix {

class Request {
 public:
  using Items = std::vector<std::pair<std::string, std::string>>;

  // `url_path` is the decoded path of the page ("/loginchk.asp"). The request
  // is taken by value so that the host can move its body in without a copy.
  Request(HttpRequest http, std::string url_path);

  // Query string value of `key` ("" when absent).
  std::string QueryString(std::string_view key) const;
  // The query string as received, undecoded.
  const std::string& QueryString() const { return raw_query_; }
  // Every key with its (joined) value, in order.
  const Items& QueryItems() const { return query_; }

  // Fields of an application/x-www-form-urlencoded body.
  std::string Form(std::string_view key) const;
  const Items& FormItems() const { return form_; }

  // Cookie("dick") is the whole cookie text decoded; Cookie("dick", "id")
  // one key of a cookie that holds keys ("username=abc&id=3").
  std::string Cookies(std::string_view cookie) const;
  std::string Cookies(std::string_view cookie, std::string_view key) const;
  bool HasCookieKeys(std::string_view cookie) const;

  // Server variables; a missing one reads "". Known: SERVER_NAME (Host
  // without port), REMOTE_ADDR, URL, QUERY_STRING, REQUEST_METHOD,
  // HTTP_REFERER, HTTP_X_FORWARDED_FOR, HTTP_HOST, HTTP_USER_AGENT,
  // SERVER_PORT, SERVER_SOFTWARE, LOCAL_ADDR, CONTENT_TYPE, CONTENT_LENGTH,
  // SCRIPT_NAME, PATH_INFO, SERVER_PROTOCOL, ALL_HTTP, and every header as
  // HTTP_<NAME> (dashes as underscores).
  std::string ServerVariables(std::string_view name) const;

  // The general lookup: query string, form, cookies, server variables.
  std::string operator()(std::string_view name) const;
  std::string Item(std::string_view name) const { return (*this)(name); }

  // The raw body.
  std::size_t TotalBytes() const { return http_.body.size(); }
  // Reads up to `count` further bytes of the body.
  std::string BinaryRead(std::size_t count);

 private:
  struct Cookie {
    std::string name;
    std::string text;  // whole value, decoded
    Items keys;        // when the value holds keys
  };
  const Cookie* FindCookie(std::string_view name) const;

  std::string HeaderVariable(std::string_view name) const;
  std::string AllHttp() const;

  HttpRequest http_;  // headers, addresses and the raw body
  std::string url_path_;
  std::string raw_query_;
  Items query_;
  Items form_;
  std::vector<Cookie> cookies_;
  std::size_t read_position_ = 0;
};

// Parses "a=1&b=2&a=3" into ordered keys with joined values (GBK decoding).
Request::Items ParseUrlEncoded(std::string_view text);

}  // namespace tarvenix
