// The page's answer (the host's Response object). Always buffered: nothing
// leaves before the page is over. Text is written as UTF-8 and sent as GBK.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/host/http_message.h"
#include "platform/text/variant.h"

namespace tarvenix {

// Raised right after every End and Redirect, so that no statement of the
// page runs after them. Not a std::exception: failure handlers that catch
// std::exception let it pass.
struct PageEndedSignal {
  static constexpr int32_t kNumber = -13572468;  // 0xFF30E68C
};

class Response {
 public:
  Response() = default;

  // Text to the body (ignored once the response has ended). The text
  // overloads keep literals and strings from being ambiguous with Variant.
  void Write(std::string_view utf8);
  void Write(const char* utf8) { Write(std::string_view(utf8)); }
  void Write(const std::string& utf8) { Write(std::string_view(utf8)); }
  void Write(const Variant& value) { Write(std::string_view(value.Text())); }
  // Bytes to the body as they are.
  void BinaryWrite(std::string_view bytes);

  // 302 to `location`, exactly as given. The body written so far is dropped;
  // cookies and headers stay. Throws PageEndedSignal.
  [[noreturn]] void Redirect(std::string_view location);
  // Ends the answer. Throws PageEndedSignal.
  [[noreturn]] void End();
  bool Ended() const { return ended_; }

  void Clear();  // drops the body written so far
  // The answer always leaves whole when the page is over: Flush sends
  // nothing early, and buffering cannot be switched off.
  void Flush() {}
  void Buffer(bool) {}
  bool Buffer() const { return true; }

  // Content type and character set, sent as "type; charset=set".
  void ContentType(std::string_view type) {
    if (!ended_) content_type_ = type;
  }
  const std::string& ContentType() const { return content_type_; }
  void CharSet(std::string_view charset) {
    if (!ended_) charset_ = charset;
  }
  const std::string& CharSet() const { return charset_; }
  void Status(int code) {
    if (!ended_) status_ = code;
  }
  int Status() const { return status_; }

  // Expires (minutes from now; 0 or less: already expired), ExpiresAbsolute,
  // Cache-Control.
  void Expires(int minutes);
  void ExpiresAbsolute(const DateTime& when);
  void CacheControl(std::string_view value);
  void AddHeader(std::string_view name, std::string_view value);

  // Cookies. A response that writes any key of a cookie sends that cookie
  // holding exactly the keys written in this response; setting the cookie's
  // whole value (empty included) sends it with that value and no keys.
  void Cookies(std::string_view cookie, std::string_view key, std::string_view value);
  void Cookies(std::string_view cookie, std::string_view value);
  // What this response has written of a cookie so far ("" when nothing).
  std::string CookieKey(std::string_view cookie, std::string_view key) const;
  // Sends the cookie with "SameSite=<value>" ("Strict", "Lax"), so that the
  // browser keeps it from requests that other sites start. Without a call:
  // "Lax".
  void CookieSameSite(std::string_view cookie, std::string_view value);
  // Sends the cookie with "Max-Age=<seconds>", so that the browser keeps it
  // past its closing. Without a call the cookie has no expiry.
  void CookieMaxAge(std::string_view cookie, int64_t seconds);

  // The session cookie, set by the host's Session when it creates one.
  void SessionCookie(std::string_view name, std::string_view id);

  // The finished answer: status, headers (content type, cookies, caching,
  // Location), body as GBK bytes. The host finishes a response it no longer
  // needs with std::move(response).Finish(), which moves the body out.
  HttpResponse Finish() const&;
  HttpResponse Finish() &&;
  // The body so far as UTF-8 (tests and fragments that inspect it).
  std::string BodyText() const;
  // The body so far as the GBK bytes it will be sent as.
  std::string_view Body() const { return body_; }

 private:
  struct Cookie {
    std::string name;
    bool has_value = false;   // whole value set
    std::string value;
    std::vector<std::pair<std::string, std::string>> keys;
    std::string same_site;  // "" for none
    int64_t max_age = -1;   // seconds; below 0: no expiry
  };
  Cookie& FindOrAddCookie(std::string_view name);
  HttpResponse FinishHeaders() const;

  std::string body_;  // GBK bytes
  bool ended_ = false;
  int status_ = 200;
  bool redirected_ = false;
  std::string location_;
  std::string content_type_ = "text/html";
  std::string charset_ = "gb2312";
  std::string cache_control_;
  std::string expires_;  // HTTP date, "" when not set
  std::vector<std::pair<std::string, std::string>> headers_;
  std::vector<Cookie> cookies_;
  std::string session_cookie_;
};

}  // namespace tarvenix
