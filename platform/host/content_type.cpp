#include "platform/host/content_type.h"

#include <utility>

#include "platform/host/ascii.h"

namespace tarvenix {

std::string_view ContentTypeForFile(std::string_view file_name) {
  static constexpr std::pair<std::string_view, std::string_view> kTypes[] = {
      {"htm", "text/html"},
      {"html", "text/html"},
      {"css", "text/css"},
      {"js", "application/javascript"},
      {"txt", "text/plain"},
      {"xml", "text/xml"},
      {"gif", "image/gif"},
      {"jpg", "image/jpeg"},
      {"jpeg", "image/jpeg"},
      {"png", "image/png"},
      {"bmp", "image/bmp"},
      {"ico", "image/x-icon"},
      {"svg", "image/svg+xml"},
      {"webp", "image/webp"},
      {"swf", "application/x-shockwave-flash"},
      {"json", "application/json"},
      {"pdf", "application/pdf"},
      {"zip", "application/zip"},
      {"rar", "application/x-rar-compressed"},
      {"mp3", "audio/mpeg"},
      {"wav", "audio/wav"},
      {"woff", "font/woff"},
      {"woff2", "font/woff2"},
      {"ttf", "font/ttf"},
  };
  auto dot = file_name.rfind('.');
  if (dot != std::string_view::npos) {
    std::string_view extension = file_name.substr(dot + 1);
    for (const auto& [known, type] : kTypes)
      if (host_detail::EqualsNoCase(extension, known)) return type;
  }
  return "application/octet-stream";
}

}  // namespace tarvenix
