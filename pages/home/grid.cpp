/*
 * Builds the table markup of the picture grid by appending to one string, with nothing sent until
 * WriteTo is called. Cell widths are derived from a single table of column widths, so cells and
 * the spacer row at the top agree. Nothing checks that rows, cells and links are closed or that
 * spans fit: the caller keeps that order.
 */
#include "pages/home/grid.h"

#include <array>
#include <numeric>

#include "platform/host/response.h"
#include "platform/text/number.h"

namespace tarvenix::home::grid {
namespace {

// The widths add up to 760, the table's fixed width, so a change to one column has to be balanced
// in another.
constexpr std::array<int, kLayoutColumns> kColumnWidths = {12, 194, 8, 25, 11, 13, 228, 9, 10, 37, 10, 188, 6, 7, 2};

// Room for the longest run of markup a band writes between two blocks.
constexpr std::size_t kMarkupRoom = 4096;

}  // namespace

// Needs 1 <= first <= last <= 15. Width(2, 4) adds 194 + 8 + 25 = 227.
int Width(int first, int last) {
  return std::accumulate(kColumnWidths.begin() + (first - 1), kColumnWidths.begin() + last, 0);
}

Markup::Markup() { text_.reserve(kMarkupRoom); }

Markup& Markup::Number(int64_t n) {
  AppendDecimal(text_, n);
  return *this;
}

Markup& Markup::Spacer(int width, int height) {
  Text("<img src=\"indexpic/spacer.gif\" width=\"").Number(width).Text("\" height=\"").Number(height);
  return Text("\" border=\"0\">");
}

Markup& Markup::Slice(int row, int column, int width, int height, std::string_view extension) {
  Text("<img src=\"indexpic/index_r").Number(row).Text("_c").Number(column).Text(".").Text(extension);
  Text("\" width=\"").Number(width).Text("\" height=\"").Number(height);
  return Text("\" border=\"0\">");
}

Markup& Markup::LinkStart(std::string_view href, std::string_view target) {
  Text("<a href=\"").Text(href).Text("\"");
  if (!target.empty()) Text(" target=\"").Text(target).Text("\"");
  return Text(">");
}

Markup& Markup::TableStart() {
  Text("<table width=\"760\" border=\"0\" align=\"center\" cellpadding=\"0\" cellspacing=\"0\" "
       "bgcolor=\"#FFFFFF\">\r\n");
  RowStart();
  // One spacer for each layout column; the sixteenth cell follows separately, as Width does not
  // count it.
  for (int width : kColumnWidths) Text("    <td>").Spacer(width, 1).Text("</td>\r\n");
  return Text("    <td>").Spacer(1, 1).Text("</td>\r\n  </tr>\r\n");
}

Markup& Markup::CellStart(int first, int last, int rows, std::string_view attributes) {
  Text("    <td");
  // The span counts both ends: columns 2 to 4 give 4 - 2 + 1 = 3.
  if (last > first) Text(" colspan=\"").Number(last - first + 1).Text("\"");
  if (rows > 1) Text(" rowspan=\"").Number(rows).Text("\"");
  Text(" width=\"").Number(Width(first, last)).Text("\"");
  return Text(attributes).Text(">");
}

Markup& Markup::Cell(int first, int last, int rows, std::string_view content, std::string_view attributes) {
  return CellStart(first, last, rows, attributes).Text(content).CellEnd();
}

// Fills the sixteenth column, so the cells before it should cover only the layout columns,
// including those held by row spans from above.
Markup& Markup::RowEnd(int height) { return Text("    <td>").Spacer(1, height).Text("</td>\r\n  </tr>\r\n"); }

void Markup::WriteTo(Response& out) {
  out.Write(text_);
  // Emptied so that the next WriteTo does not send the same markup again.
  text_.clear();
}

}  // namespace tarvenix::home::grid
