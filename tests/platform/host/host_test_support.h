// Helpers for the host's tests: requests built in a line, GBK bytes spelt
// out, answers decoded, and a throw-away site root.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/host/http_message.h"
#include "platform/text/gbk.h"

namespace tarvenix::testing_host {

inline HttpRequest Get(std::string target, std::vector<std::pair<std::string, std::string>> headers = {}) {
  HttpRequest request;
  request.target = std::move(target);
  request.headers = std::move(headers);
  request.headers.emplace_back("Host", "www.example.cn");
  return request;
}

inline HttpRequest PostForm(std::string target, std::string body,
                            std::vector<std::pair<std::string, std::string>> headers = {}) {
  HttpRequest request = Get(std::move(target), std::move(headers));
  request.method = "POST";
  request.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
  request.body = std::move(body);
  return request;
}

// A folder under the system's temporary folder, removed with the object.
class TempFolder {
 public:
  TempFolder() {
    std::random_device random;
    path_ = std::filesystem::temp_directory_path() /
            ("tarvenix-test-" + std::to_string(::getpid()) + "-" + std::to_string(random()));
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

  // Writes a file (creating its folders) and returns its path.
  std::filesystem::path Write(const std::filesystem::path& relative, std::string_view bytes) const {
    std::filesystem::path file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace tarvenix::testing_host
