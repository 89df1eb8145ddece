#include "upload/download_name.h"

namespace tarvenix {

std::string DownloadFileName(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  for (char ch : name) {
    const auto c = static_cast<unsigned char>(ch);
    const bool unsafe = c < 0x20 || c == 0x7F || ch == '"' || ch == ';' || ch == ',' || ch == '\\' || ch == '/';
    out.push_back(unsafe ? '_' : ch);
  }
  return out;
}

}  // namespace tarvenix
