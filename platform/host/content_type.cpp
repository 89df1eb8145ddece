/*
 * Looks a file name up in two constant tables, first by its whole path and then by its extension,
 * ignoring ASCII case in both. The returned view points at a string literal, so callers may keep
 * it without owning anything.
 */
#include "platform/host/content_type.h"

#include <utility>

#include "platform/host/ascii.h"

namespace tarvenix {

std::string_view ContentTypeForFile(std::string_view file_name) {
  // Files the pages link by a name without extension, each with the type the
  // browser needs to use it (a style sheet is refused unless sent as text/css).
  static constexpr std::pair<std::string_view, std::string_view> kNamedFiles[] = {
      {"inc/djcss", "text/css"},
  };
  // Slashes are stripped from a second view, so "/inc/djcss" and "inc/djcss" both match while
  // file_name stays whole for the extension search.
  std::string_view site_path = file_name;
  while (!site_path.empty() && site_path.front() == '/') site_path.remove_prefix(1);
  for (const auto& [name, type] : kNamedFiles)
    if (host_detail::EqualsNoCase(site_path, name)) return type;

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
  auto slash = file_name.rfind('/');
  // A dot counts only in the last segment: in "a.b/readme" the dot is at 1 and the slash at 3, so
  // there is no extension. With several dots the last decides, and "name." yields an empty
  // extension that matches no entry.
  if (dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash)) {
    std::string_view extension = file_name.substr(dot + 1);
    for (const auto& [known, type] : kTypes)
      if (host_detail::EqualsNoCase(extension, known)) return type;
  }
  return "application/octet-stream";
}

}  // namespace tarvenix
