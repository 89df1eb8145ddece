// Where a request that writes came from. A browser names the page that sent
// a request in `Origin` (forms, scripts) or at least in `Referer`; a page of
// another site that makes a logged-in visitor's browser post here names that
// other site. Pages that change something for a member or an administrator
// refuse such a request with their own failure answer.
//
// "Another site" is another origin: scheme, host and port all count, so a
// page served on another port of the same host (which gets the same
// cookies) is refused too. Our own origin is the one the browser asked for:
// the Host header's name and port over http, or what a trusted proxy says
// it received (X-Forwarded-Proto, -Host, -Port).
//
// For members a request with neither header passes: browsers and privacy
// tools strip them, and a missing header says nothing about the sender.
// Administration pages that change state are stricter and need one of the
// two to name our origin. `Origin: null` (sandboxed frames, cross-site
// redirects) names no origin of ours and is refused.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarvenix {

class Request;

struct WebOrigin {
  std::string scheme;  // lower case
  std::string host;    // lower case; an IPv6 address in its brackets
  int port = 0;
  bool operator==(const WebOrigin&) const = default;
};

// The origin of an absolute address ("http://A.example/x" -> http,
// a.example, 80); none when `address` is not one, or its port is neither
// given nor the default of http or https.
std::optional<WebOrigin> OriginOfAddress(std::string_view address);

// This site's origin as the request reached it.
WebOrigin OwnOrigin(const Request& request);

// Whether the header values name an origin other than `own`. `origin` wins
// over `referer` when present; with neither, `missing_passes` decides.
bool NamesForeignOrigin(std::string_view origin, std::string_view referer, const WebOrigin& own,
                        bool missing_passes = true);

// The same over the request's Origin and Referer: a request that names
// another origin (one naming none passes).
bool IsCrossSiteRequest(const Request& request);

// For the administration's changes: a request that does not name our origin,
// one naming none included.
bool IsCrossSiteAdminRequest(const Request& request);

// What every administration page answers, in its own frame, to a change
// IsCrossSiteAdminRequest refuses. The refusal changes nothing and is no
// failure of the site: nothing goes to the error log.
inline constexpr std::string_view kForeignAdminRequestRefused = "请求不是来自本站的管理页面，操作没有完成！";

}  // namespace tarvenix
