#include <curl/curl.h>

#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "bench/tool/commands.h"

namespace tarvenix::bench {
namespace {

size_t Append(char* data, size_t size, size_t count, void* out) {
  static_cast<std::string*>(out)->append(data, size * count);
  return size * count;
}

// One GET on `curl` (kept alive between calls): the body, status and type.
struct Answer {
  long status = 0;
  std::string content_type;
  std::string body;
};

Answer Get(CURL* curl, const std::string& url) {
  Answer answer;
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Append);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer.body);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, 30L);
  const CURLcode rc = curl_easy_perform(curl);
  const char* type = nullptr;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &answer.status);
  curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &type);
  answer.content_type = type ? type : "";
  if (rc != CURLE_OK) throw std::runtime_error(url + ": " + curl_easy_strerror(rc));
  return answer;
}

void Save(const std::string& file, const std::string& body) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << body;
  if (!out) throw std::runtime_error("cannot write " + file);
}

struct Curl {
  CURL* handle = curl_easy_init();
  Curl() {
    if (!handle) throw std::runtime_error("curl_easy_init failed");
  }
  ~Curl() { curl_easy_cleanup(handle); }
};

// tarvenix_bench fetch --paths FILE BASE_URL DIR [MARKER_FILE]: each path
// of FILE (one a line) asked of BASE_URL in turn on one connection, its
// body saved as DIR/<line number>.html; prints "<line> <status> <bytes>
// <1 when the body holds MARKER_FILE's bytes, else 0>" a line, and stops
// after the first answer that is not 200.
int FetchPaths(int argc, char** argv) {
  if (argc != 5 && argc != 6) {
    std::cerr << "usage: tarvenix_bench fetch --paths FILE BASE_URL DIR [MARKER_FILE]\n";
    return 2;
  }
  std::ifstream paths(argv[2]);
  if (!paths) throw std::runtime_error(std::string("cannot read ") + argv[2]);
  std::string marker;
  if (argc == 6) {
    std::ifstream in(argv[5], std::ios::binary);
    marker.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  Curl curl;
  std::string path;
  for (long line = 1; std::getline(paths, path); ++line) {
    const Answer answer = Get(curl.handle, argv[3] + path);
    Save(std::string(argv[4]) + "/" + std::to_string(line) + ".html", answer.body);
    const bool marked = !marker.empty() && answer.body.find(marker) != std::string::npos;
    std::cout << line << " " << answer.status << " " << answer.body.size() << " " << (marked ? 1 : 0) << "\n";
    if (answer.status != 200) break;
  }
  return 0;
}

}  // namespace

// tarvenix_bench fetch URL FILE: saves the answer's body and prints its
// status and content type ("200 text/html; charset=gb2312").
int FetchCommand(int argc, char** argv) {
  if (argc >= 2 && std::string(argv[1]) == "--paths") return FetchPaths(argc, argv);
  if (argc != 3) {
    std::cerr << "usage: tarvenix_bench fetch URL FILE | fetch --paths FILE BASE_URL DIR [MARKER_FILE]\n";
    return 2;
  }
  Curl curl;
  const Answer answer = Get(curl.handle, argv[1]);
  Save(argv[2], answer.body);
  std::cout << answer.status << " " << answer.content_type << "\n";
  return 0;
}

}  // namespace tarvenix::bench
