// The document of the directory's left column, in its full form (`left`,
// also inside the directory home) and its cut-down form (`left2`).
#pragma once

#include <string>

namespace tarvenix::directory {

std::string ColumnDocument(bool full);

}  // namespace tarvenix::directory
