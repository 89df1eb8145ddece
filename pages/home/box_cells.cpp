#include "pages/home/box_cells.h"

#include "pages/home/blocks.h"
#include "pages/home/grid.h"
#include "runtime/page.h"

namespace tarvenix::home {

void WriteBoxCell(Page& page, int64_t class1, int64_t rows, int first, int last, int row_span) {
  page.Response.Write(grid::CellStart(first, last, row_span, " valign=\"top\" bgcolor=\"#FFFFFF\""));
  WriteCategoryBox(page, class1, rows);
  page.Response.Write(grid::kCellEnd);
}

std::string CategoryLink(int64_t class1, std::string_view picture, std::string_view target) {
  return grid::Linked("info.asp?class1=" + std::to_string(class1) + "&amp;dick=1", picture, target);
}

}  // namespace tarvenix::home
