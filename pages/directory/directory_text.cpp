#include "pages/directory/directory_text.h"

#include <cstdint>

#include "platform/text/encode.h"
#include "platform/text/script.h"

namespace tarvenix::directory {

bool IsWebAddress(std::string_view address) {
  const std::string lower = LCase(Left(address, 8));
  return lower.starts_with("http://") || lower.starts_with("https://");
}

std::string AttributeEncode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : HtmlEncode(text)) {
    if (c == '\'') {
      out += "&#39;";
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace tarvenix::directory
