// A list row built whole in one string and written at once: a list page
// writes hundreds of cells, and each write converts its text on its own.
#pragma once

#include <cstddef>
#include <string>

#include "runtime/page.h"

namespace tarvenix::browse {

// Appends what `cell` appends to `line` as one statement in resume mode: a
// cell that fails leaves nothing of itself, and the row goes on.
template <class Cell>
void AppendCell(Page& page, std::string& line, Cell&& cell) {
  const std::size_t mark = line.size();
  if (!page.ResumeOne([&line, &cell] { cell(line); })) line.resize(mark);
}

}  // namespace tarvenix::browse
