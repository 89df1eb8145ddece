#include "bench/tool/http_client.h"

#include <stdexcept>

namespace tarvenix::bench {
namespace {

size_t Append(char* data, size_t size, size_t count, void* out) {
  static_cast<std::string*>(out)->append(data, size * count);
  return size * count;
}

}  // namespace

HttpClient::HttpClient(bool keep_cookies, long timeout_seconds) : curl_(curl_easy_init()) {
  if (!curl_) throw std::runtime_error("curl_easy_init failed");
  if (keep_cookies) curl_easy_setopt(curl_, CURLOPT_COOKIEFILE, "");  // in memory
  curl_easy_setopt(curl_, CURLOPT_WRITEFUNCTION, Append);
  curl_easy_setopt(curl_, CURLOPT_TIMEOUT, timeout_seconds);
}

HttpClient::~HttpClient() { curl_easy_cleanup(curl_); }

long HttpClient::Get(const std::string& url, std::string& body) { return Send(url, nullptr, "", body); }

long HttpClient::Post(const std::string& url, const std::string& form, const std::string& origin,
                      std::string& body) {
  return Send(url, &form, origin, body);
}

long HttpClient::Send(const std::string& url, const std::string* form, const std::string& origin,
                      std::string& body) {
  body.clear();
  curl_slist* headers = nullptr;
  if (!origin.empty()) headers = curl_slist_append(headers, ("Origin: " + origin).c_str());
  curl_easy_setopt(curl_, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl_, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl_, CURLOPT_WRITEDATA, &body);
  if (form) {
    curl_easy_setopt(curl_, CURLOPT_POSTFIELDS, form->c_str());
    curl_easy_setopt(curl_, CURLOPT_POSTFIELDSIZE, static_cast<long>(form->size()));
  } else {
    curl_easy_setopt(curl_, CURLOPT_HTTPGET, 1L);
  }
  long status = 0;
  if (curl_easy_perform(curl_) == CURLE_OK) curl_easy_getinfo(curl_, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_setopt(curl_, CURLOPT_HTTPHEADER, nullptr);
  curl_slist_free_all(headers);
  return status;
}

}  // namespace tarvenix::bench
