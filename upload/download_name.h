// The file name a download offers, made safe for its header.
#pragma once

#include <string>
#include <string_view>

namespace tarvenix {

// `name` with every character that could end the header value or start a
// parameter of its own (control characters, quotes, ";", ",", "\", "/")
// replaced by "_", so "attachment;filename=" + the result names one file.
std::string DownloadFileName(std::string_view name);

}  // namespace tarvenix
