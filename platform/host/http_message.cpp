#include "platform/host/http_message.h"

#include "platform/host/ascii.h"

namespace tarvenix {

using host_detail::EqualsNoCase;

std::string HttpRequest::Header(std::string_view name) const {
  for (const auto& [key, value] : headers)
    if (EqualsNoCase(key, name)) return value;
  return {};
}

std::string HttpResponse::Header(std::string_view name) const {
  for (const auto& [key, value] : headers)
    if (EqualsNoCase(key, name)) return value;
  return {};
}

std::vector<std::string> HttpResponse::Headers(std::string_view name) const {
  std::vector<std::string> out;
  for (const auto& [key, value] : headers)
    if (EqualsNoCase(key, name)) out.push_back(value);
  return out;
}

}  // namespace tarvenix
