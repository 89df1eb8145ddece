#include "includes/request_origin.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/host/request.h"

namespace tarvenix {
namespace {

bool SameHost(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

std::string_view HostOfAddress(std::string_view address) {
  const auto scheme_end = address.find("://");
  if (scheme_end == std::string_view::npos || scheme_end == 0) return {};
  std::string_view rest = address.substr(scheme_end + 3);
  rest = rest.substr(0, rest.find_first_of("/?#"));
  if (const auto at = rest.rfind('@'); at != std::string_view::npos) rest.remove_prefix(at + 1);
  if (!rest.empty() && rest.front() == '[') {  // [::1]:8080
    const auto close = rest.find(']');
    return close == std::string_view::npos ? std::string_view() : rest.substr(0, close + 1);
  }
  return rest.substr(0, rest.find(':'));
}

bool NamesForeignHost(std::string_view origin, std::string_view referer, std::string_view own_host) {
  std::string_view named = origin.empty() ? referer : origin;
  if (named.empty()) return false;
  const std::string_view host = HostOfAddress(named);
  // "null" or text that is no address names no host of ours.
  if (host.empty()) return true;
  return !SameHost(host, own_host);
}

bool IsCrossSiteRequest(const Request& request) {
  return NamesForeignHost(request.ServerVariables("HTTP_ORIGIN"), request.ServerVariables("HTTP_REFERER"),
                          request.ServerVariables("SERVER_NAME"));
}

}  // namespace tarvenix
