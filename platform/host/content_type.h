// The content type a static file is sent with: by its extension, or, for the
// few files the pages name without one, by its path in the site root (this is
// the one place such names are mapped).
#pragma once

#include <string_view>

namespace tarvenix {

// "css.CSS" -> "text/css"; "/inc/djcss" -> "text/css"; unknown extensions or
// none -> "application/octet-stream".
std::string_view ContentTypeForFile(std::string_view file_name);

}  // namespace tarvenix
