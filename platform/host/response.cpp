#include "platform/host/response.h"

#include <algorithm>
#include <ctime>

#include "platform/host/ascii.h"
#include "platform/host/http_date.h"
#include "platform/text/encode.h"
#include "platform/text/gbk.h"
#include "platform/text/utf8.h"

namespace tarvenix {

using host_detail::EqualsNoCase;

namespace {

// Most answers are some tens of kilobytes; the list pages about 40.
constexpr std::size_t kBodyRoom = 64 * 1024;

// A header value leaves as GBK bytes on one line: CR, LF and NUL would let a
// value taken from the request start a header or a body of its own.
std::string HeaderValue(std::string_view utf8) {
  std::string out = utf8::IsAscii(utf8) ? std::string(utf8) : Utf8ToGbkLossy(utf8);
  std::erase_if(out, [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
  return out;
}

bool IsHeaderName(std::string_view name) {
  if (name.empty()) return false;
  for (unsigned char c : name) {
    bool token = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                 std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
    if (!token) return false;
  }
  return true;
}

}  // namespace

void Response::Write(std::string_view utf8) {
  if (ended_ || utf8.empty()) return;
  // Room for most whole answers at once: growing from empty by doubling
  // would copy the body over and over.
  if (body_.capacity() < kBodyRoom) body_.reserve(kBodyRoom);
  // Converted straight into the body; ASCII markup, the same in GBK, is
  // copied in whole runs.
  AppendUtf8AsGbk(body_, utf8);
}

void Response::BinaryWrite(std::string_view bytes) {
  if (ended_ || bytes.empty()) return;
  if (body_.capacity() < kBodyRoom) body_.reserve(kBodyRoom);
  body_.append(bytes);
}

void Response::Redirect(std::string_view location) {
  if (!ended_) {
    status_ = 302;
    redirected_ = true;
    location_ = location;
    body_.clear();
    ended_ = true;
  }
  throw PageEndedSignal{};
}

void Response::End() {
  ended_ = true;
  throw PageEndedSignal{};
}

void Response::Clear() {
  if (!ended_) body_.clear();
}

void Response::Expires(int minutes) {
  if (ended_) return;
  // Already expired: a date in the past makes every cache fetch the page anew.
  std::time_t when = minutes > 0 ? std::time(nullptr) + static_cast<std::time_t>(minutes) * 60 : 0;
  expires_ = HttpDate(when);
}

void Response::ExpiresAbsolute(const DateTime& when) {
  if (ended_) return;
  std::tm local{};
  local.tm_year = when.year - 1900;
  local.tm_mon = when.month - 1;
  local.tm_mday = when.day;
  local.tm_hour = when.hour;
  local.tm_min = when.minute;
  local.tm_sec = when.second;
  local.tm_isdst = -1;
  std::time_t t = std::mktime(&local);
  expires_ = HttpDate(t == static_cast<std::time_t>(-1) ? 0 : t);
}

void Response::CacheControl(std::string_view value) {
  if (!ended_) cache_control_ = value;
}

void Response::AddHeader(std::string_view name, std::string_view value) {
  if (!ended_) headers_.emplace_back(name, value);
}

Response::Cookie& Response::FindOrAddCookie(std::string_view name) {
  for (Cookie& cookie : cookies_)
    if (EqualsNoCase(cookie.name, name)) return cookie;
  cookies_.push_back(Cookie{std::string(name), false, {}, {}, {}, -1});
  return cookies_.back();
}

void Response::Cookies(std::string_view cookie, std::string_view key, std::string_view value) {
  if (ended_) return;
  Cookie& c = FindOrAddCookie(cookie);
  c.has_value = false;
  c.value.clear();
  for (auto& [k, v] : c.keys)
    if (EqualsNoCase(k, key)) {
      v = value;
      return;
    }
  c.keys.emplace_back(key, value);
}

void Response::Cookies(std::string_view cookie, std::string_view value) {
  if (ended_) return;
  Cookie& c = FindOrAddCookie(cookie);
  c.has_value = true;
  c.value = value;
  c.keys.clear();
}

std::string Response::CookieKey(std::string_view cookie, std::string_view key) const {
  for (const Cookie& c : cookies_) {
    if (!EqualsNoCase(c.name, cookie)) continue;
    for (const auto& [k, v] : c.keys)
      if (EqualsNoCase(k, key)) return v;
  }
  return {};
}

void Response::CookieSameSite(std::string_view cookie, std::string_view value) {
  if (ended_) return;
  FindOrAddCookie(cookie).same_site = HeaderValue(value);
}

void Response::CookieMaxAge(std::string_view cookie, int64_t seconds) {
  if (ended_) return;
  FindOrAddCookie(cookie).max_age = std::max<int64_t>(seconds, 0);
}

void Response::SessionCookie(std::string_view name, std::string_view id) {
  session_cookie_ = UrlEncode(name) + "=" + UrlEncode(id) + "; Path=/; HttpOnly; SameSite=Lax";
}

std::string Response::BodyText() const { return GbkToUtf8(body_); }

HttpResponse Response::FinishHeaders() const {
  HttpResponse out;
  out.status = status_;
  out.headers.reserve(4 + headers_.size() + cookies_.size());

  std::string type = HeaderValue(content_type_);
  if (!charset_.empty()) type.append("; charset=").append(HeaderValue(charset_));
  out.headers.emplace_back("Content-Type", std::move(type));
  out.headers.emplace_back("Cache-Control", cache_control_.empty() ? "private" : HeaderValue(cache_control_));
  if (!expires_.empty()) out.headers.emplace_back("Expires", expires_);
  if (redirected_) out.headers.emplace_back("Location", HeaderValue(location_));
  for (const auto& [name, value] : headers_)
    if (IsHeaderName(name)) out.headers.emplace_back(name, HeaderValue(value));
  // No page may be framed by another site's page (the administration frames
  // its own).
  const bool framing_set = std::any_of(headers_.begin(), headers_.end(),
                                       [](const auto& h) { return EqualsNoCase(h.first, "X-Frame-Options"); });
  if (!framing_set) out.headers.emplace_back("X-Frame-Options", "SAMEORIGIN");

  // The cookie holds exactly what this response wrote of it: the browser
  // replaces the whole cookie, so keys not written here are gone.
  for (const Cookie& c : cookies_) {
    std::string line = UrlEncode(c.name) + "=";
    if (c.has_value) {
      line.append(UrlEncode(c.value));
    } else {
      for (std::size_t i = 0; i < c.keys.size(); ++i) {
        if (i > 0) line.push_back('&');
        line.append(UrlEncode(c.keys[i].first)).append("=").append(UrlEncode(c.keys[i].second));
      }
    }
    // Lax unless the page asks otherwise: a page of another site that posts
    // here, or loads our pages in a frame or a script, does not send them.
    line.append("; Path=/; HttpOnly; SameSite=").append(c.same_site.empty() ? "Lax" : c.same_site);
    if (c.max_age >= 0) line.append("; Max-Age=").append(std::to_string(c.max_age));
    out.headers.emplace_back("Set-Cookie", std::move(line));
  }
  if (!session_cookie_.empty()) out.headers.emplace_back("Set-Cookie", session_cookie_);
  return out;
}

HttpResponse Response::Finish() const& {
  HttpResponse out = FinishHeaders();
  out.body = body_;
  return out;
}

HttpResponse Response::Finish() && {
  HttpResponse out = FinishHeaders();
  out.body = std::move(body_);
  return out;
}

}  // namespace tarvenix
