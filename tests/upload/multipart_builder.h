// Builds multipart/form-data bodies the way a browser sends them from a page
// in GBK: "Content-Disposition: form-data; name=..." headers, a Content-Type
// line on file parts, CR LF everywhere, a closing delimiter and line end.
#pragma once

#include <string>
#include <string_view>

#include "platform/text/gbk.h"

namespace tarvenix::testing {

class MultipartBuilder {
 public:
  explicit MultipartBuilder(std::string boundary = "----WebKitFormBoundaryTarvenixTest01")
      : boundary_(std::move(boundary)) {}

  // A text field; name and value given in UTF-8, sent as GBK.
  MultipartBuilder& Field(std::string_view name, std::string_view value) {
    Begin(name);
    body_ += "\r\n\r\n" + Utf8ToGbk(value) + "\r\n";
    return *this;
  }
  // A file part; the file name in UTF-8 (sent as GBK), the content as bytes.
  MultipartBuilder& File(std::string_view name, std::string_view file_name, std::string_view bytes,
                         std::string_view type = "image/jpeg") {
    Begin(name);
    body_ += "; filename=\"" + Utf8ToGbk(file_name) + "\"\r\nContent-Type: " + std::string(type) + "\r\n\r\n";
    body_.append(bytes);
    body_ += "\r\n";
    return *this;
  }

  std::string Body() const { return body_ + "--" + boundary_ + "--\r\n"; }
  std::string ContentType() const { return "multipart/form-data; boundary=" + boundary_; }

 private:
  void Begin(std::string_view name) {
    body_ += "--" + boundary_ + "\r\nContent-Disposition: form-data; name=\"" + Utf8ToGbk(name) + "\"";
  }

  std::string boundary_;
  std::string body_;
};

}  // namespace tarvenix::testing
