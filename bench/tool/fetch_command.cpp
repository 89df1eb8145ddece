#include <curl/curl.h>

#include <fstream>
#include <iostream>
#include <string>

#include "bench/tool/commands.h"

namespace tarvenix::bench {
namespace {

size_t Append(char* data, size_t size, size_t count, void* out) {
  static_cast<std::string*>(out)->append(data, size * count);
  return size * count;
}

}  // namespace

// tarvenix_bench fetch URL FILE: saves the answer's body and prints its
// status and content type ("200 text/html; charset=gb2312").
int FetchCommand(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: tarvenix_bench fetch URL FILE\n";
    return 2;
  }
  CURL* curl = curl_easy_init();
  if (!curl) throw std::runtime_error("curl_easy_init failed");
  std::string body;
  curl_easy_setopt(curl, CURLOPT_URL, argv[1]);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Append);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, 30L);
  const CURLcode rc = curl_easy_perform(curl);
  long status = 0;
  const char* type = nullptr;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &type);
  const std::string content_type = type ? type : "";
  curl_easy_cleanup(curl);
  if (rc != CURLE_OK) throw std::runtime_error(std::string(argv[1]) + ": " + curl_easy_strerror(rc));

  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out << body;
  if (!out) throw std::runtime_error(std::string("cannot write ") + argv[2]);
  std::cout << status << " " << content_type << "\n";
  return 0;
}

}  // namespace tarvenix::bench
