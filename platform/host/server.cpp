#include "platform/host/server.h"

#include <vector>

#include "platform/text/encode.h"
#include "platform/text/variant.h"

namespace tarvenix {

namespace {

// Splits at "/" and "\" (the pages were written for a host that took both).
std::vector<std::string_view> Segments(std::string_view path) {
  std::vector<std::string_view> out;
  while (!path.empty()) {
    auto sep = path.find_first_of("/\\");
    std::string_view part = path.substr(0, sep);
    if (!part.empty()) out.push_back(part);
    if (sep == std::string_view::npos) break;
    path.remove_prefix(sep + 1);
  }
  return out;
}

}  // namespace

Server::Server(std::filesystem::path site_root, std::string page_folder)
    : root_(std::move(site_root)), page_folder_(std::move(page_folder)) {}

std::string Server::MapPath(std::string_view site_path) const {
  std::vector<std::string_view> parts;
  bool from_root = !site_path.empty() && (site_path.front() == '/' || site_path.front() == '\\');
  if (!from_root)
    for (std::string_view part : Segments(page_folder_)) parts.push_back(part);

  for (std::string_view part : Segments(site_path)) {
    if (part == ".") continue;
    if (part == "..") {
      if (parts.empty()) throw ScriptError("Server.MapPath: the path leaves the site root");
      parts.pop_back();
      continue;
    }
    if (part.find('\0') != std::string_view::npos) throw ScriptError("Server.MapPath: invalid path");
    parts.push_back(part);
  }

  // Joined as text: no part holds a separator, and a path object would
  // split the whole again on every call (pages map a path or two each).
  std::string out = root_.native();
  for (std::string_view part : parts) {
    if (!out.empty() && out.back() != '/') out += '/';
    out.append(part);
  }
  return out;
}

std::string Server::HTMLEncode(std::string_view s) const { return HtmlEncode(s); }

std::string Server::URLEncode(std::string_view s) const { return UrlEncode(s); }

}  // namespace tarvenix
