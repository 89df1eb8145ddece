/*
 * Places a category box in its grid cell and builds the link to that category's list, sharing the
 * caller's markup buffer.
 */
#include "pages/home/box_cells.h"

#include "pages/home/blocks.h"
#include "platform/text/number.h"
#include "runtime/page.h"

namespace tarvenix::home {

void WriteBoxCell(Page& page, grid::Markup& markup, int64_t class1, int64_t rows, int first, int last, int row_span) {
  // WriteCategoryBox writes straight to page.Response, so the buffered markup has to go out first
  // to stay ahead of it.
  markup.CellStart(first, last, row_span, " valign=\"top\" bgcolor=\"#FFFFFF\"").WriteTo(page.Response);
  WriteCategoryBox(page, class1, rows);
  markup.CellEnd();
}

grid::Markup& CategoryLinkStart(grid::Markup& markup, int64_t class1, std::string_view target) {
  std::string href = "info.asp?class1=";
  AppendDecimal(href, class1);
  // The href is copied into the attribute unescaped, hence the entity here.
  href += "&amp;dick=1";
  return markup.LinkStart(href, target);
}

}  // namespace tarvenix::home
