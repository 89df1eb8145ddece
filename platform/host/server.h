// The host's Server object: path mapping and encoders.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tarvenix {

class Server {
 public:
  // `site_root`: the site's folder; `page_folder`: the folder of the page
  // being served, relative to the root ("" or "admin").
  Server(std::filesystem::path site_root, std::string page_folder);

  // Site path to file path: relative paths from the page's folder, "/..."
  // from the root. A path that leaves the root throws ScriptError.
  std::string MapPath(std::string_view site_path) const;
  std::string HTMLEncode(std::string_view s) const;
  std::string URLEncode(std::string_view s) const;
  // Accepted and kept; it has no effect.
  int ScriptTimeout = 90;

  const std::filesystem::path& SiteRoot() const { return root_; }

 private:
  std::filesystem::path root_;
  std::string page_folder_;
};

}  // namespace tarvenix
