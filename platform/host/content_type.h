// The content type a static file is sent with, by its extension.
#pragma once

#include <string_view>

namespace tarvenix {

// "css.CSS" -> "text/css"; unknown extensions -> "application/octet-stream".
std::string_view ContentTypeForFile(std::string_view file_name);

}  // namespace tarvenix
