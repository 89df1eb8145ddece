#include "pages/home/box_cells.h"

#include "pages/home/blocks.h"
#include "runtime/page.h"

namespace tarvenix::home {

void WriteBoxCell(Page& page, grid::Markup& markup, int64_t class1, int64_t rows, int first, int last, int row_span) {
  markup.CellStart(first, last, row_span, " valign=\"top\" bgcolor=\"#FFFFFF\"").WriteTo(page.Response);
  WriteCategoryBox(page, class1, rows);
  markup.CellEnd();
}

grid::Markup& CategoryLinkStart(grid::Markup& markup, int64_t class1, std::string_view target) {
  markup.Text("<a href=\"info.asp?class1=").Number(class1).Text("&amp;dick=1\"");
  if (!target.empty()) markup.Text(" target=\"").Text(target).Text("\"");
  return markup.Text(">");
}

}  // namespace tarvenix::home
