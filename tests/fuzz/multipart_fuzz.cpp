// libFuzzer target of the multipart splitter: any body at all must split
// without a crash, a sanitizer report or a range outside the body.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "upload/multipart_parser.h"

namespace {

[[noreturn]] void Broken(const char* what) {
  std::fprintf(stderr, "multipart splitter broke a rule: %s\n", what);
  std::abort();
}

bool HasUpperCaseLetter(std::string_view s) {
  for (char c : s)
    if (c >= 'A' && c <= 'Z') return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  const tarvenix::MultipartBody parsed = tarvenix::ParseMultipartBody(body);

  unsigned checksum = 0;
  for (const tarvenix::MultipartFile& file : parsed.files) {
    if (file.start == 0 || file.start > size || file.size > size - file.start) Broken("file range outside the body");
    if (HasUpperCaseLetter(file.form_name)) Broken("file field name not lower case");
    if (file.file_name.find('\\') != std::string_view::npos) Broken("file name keeps a folder");
    // Touch every byte, so the sanitizer sees any read the range allows.
    for (unsigned char c : body.substr(file.start, file.size)) checksum += c;
  }
  for (const auto& [name, value] : parsed.fields) {
    if (HasUpperCaseLetter(name)) Broken("text field name not lower case");
    checksum += static_cast<unsigned>(value.size());
  }
  if (body.empty() && (!parsed.fields.empty() || !parsed.files.empty() || !parsed.failure.empty())) {
    Broken("an empty body holds something");
  }
  return checksum == 0xFFFFFFFFu ? 1 : 0;
}
