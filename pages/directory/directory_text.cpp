#include "pages/directory/directory_text.h"

#include "platform/text/script.h"

namespace tarvenix::directory {

bool IsWebAddress(std::string_view address) {
  const std::string lower = LCase(Left(address, 8));
  return lower.starts_with("http://") || lower.starts_with("https://");
}

}  // namespace tarvenix::directory
