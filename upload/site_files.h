// File access for the upload library and the pages that store uploads:
// every path is confined to the site root by the file-system object.
#pragma once

#include <filesystem>
#include <string_view>

#include "platform/fs/file_system.h"

namespace tarvenix {

class Page;

// The file-system object over the page's site root.
FileSystem SiteFileSystem(const Page& page);

// Writes `bytes` to `file`, creating it or replacing it whole: the bytes go
// to a new file of a hidden name beside it first, which is then copied over
// the target in one step, so a failure leaves any old file as it was.
void ReplaceFile(const FileSystem& files, const std::filesystem::path& file, std::string_view bytes);

}  // namespace tarvenix
