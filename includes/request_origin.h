// Where a request that writes came from. A browser names the page that sent
// a request in `Origin` (forms, scripts) or at least in `Referer`; a page of
// another site that makes a logged-in visitor's browser post here names that
// other site. Pages that change something for a member or an administrator
// refuse such a request with their own failure answer.
//
// A request with neither header passes: browsers and privacy tools strip
// them, and a missing header says nothing about the sender. `Origin: null`
// (sandboxed frames, cross-site redirects) names no host of ours and is
// refused.
#pragma once

#include <string_view>

namespace tarvenix {

class Request;

// The host part of an absolute address ("http://a.example:8080/x" ->
// "a.example"); "" when `address` is not one.
std::string_view HostOfAddress(std::string_view address);

// Whether the header values name a host other than `own_host` (letter case
// ignored). `origin` wins over `referer` when present.
bool NamesForeignHost(std::string_view origin, std::string_view referer, std::string_view own_host);

// The same over the request: its Origin, Referer and SERVER_NAME.
bool IsCrossSiteRequest(const Request& request);

}  // namespace tarvenix
