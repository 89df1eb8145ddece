// Upload bodies as browsers sent them, kept in tests/upload/bodies/ (they
// also seed the parser's fuzz target):
//   curl_upfile.bin      curl 7.88 -F id=12 -F file1=@photo.JPG;type=image/jpeg
//                        -F B1=<提交 in GBK>, captured off a local socket
//   chromium_upfile.bin  the same form as Chromium posts it from a GBK page:
//                        WebKit boundary, the file name 照片.JPG in GBK
//   chromium_no_file.bin the same with no file chosen (empty name, no bytes)
// photo.JPG is 31 bytes with JPEG markers, CR LF pairs, a NUL, bytes that are
// no GBK and a line end followed by "--", as a delimiter would start.
#pragma once

#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace tarvenix::testing {

inline std::string BrowserBody(std::string_view name) {
  std::ifstream in(std::string(TARVENIX_SOURCE_DIR) + "/tests/upload/bodies/" + std::string(name), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline const std::string kBrowserPhoto(
    "\xff\xd8\xff\xe0\x00\x10JFIF\x00\x01\r\n\r\n--\x00\x80\xff\xfe\r\n-\xa1\xa1\x81\x30\xff\xd9", 31);

inline constexpr std::string_view kCurlContentType =
    "multipart/form-data; boundary=------------------------9070a045f9a1e0e7";
inline constexpr std::string_view kChromiumContentType =
    "multipart/form-data; boundary=----WebKitFormBoundaryq3XwZ7hGk2VvT9sA";

}  // namespace tarvenix::testing
