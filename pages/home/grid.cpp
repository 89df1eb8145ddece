#include "pages/home/grid.h"

#include <array>
#include <numeric>

namespace tarvenix::home::grid {
namespace {

constexpr std::array<int, kLayoutColumns> kColumnWidths = {12, 194, 8, 25, 11, 13, 228, 9, 10, 37, 10, 188, 6, 7, 2};
constexpr std::string_view kSpacer = "indexpic/spacer.gif";

std::string Spacer(int width, int height) {
  return "<img src=\"" + std::string(kSpacer) + "\" width=\"" + std::to_string(width) + "\" height=\"" +
         std::to_string(height) + "\" border=\"0\">";
}

}  // namespace

int Width(int first, int last) {
  return std::accumulate(kColumnWidths.begin() + (first - 1), kColumnWidths.begin() + last, 0);
}

std::string Slice(int row, int column, int width, int height, std::string_view extension) {
  return "<img src=\"indexpic/index_r" + std::to_string(row) + "_c" + std::to_string(column) + "." +
         std::string(extension) + "\" width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) +
         "\" border=\"0\">";
}

std::string Linked(std::string_view href, std::string_view html, std::string_view target) {
  std::string out = "<a href=\"" + std::string(href) + "\"";
  if (!target.empty()) out += " target=\"" + std::string(target) + "\"";
  return out + ">" + std::string(html) + "</a>";
}

std::string TableStart() {
  std::string out =
      "<table width=\"760\" border=\"0\" align=\"center\" cellpadding=\"0\" cellspacing=\"0\" bgcolor=\"#FFFFFF\">\r\n";
  out += kRowStart;
  for (int width : kColumnWidths) out += "    <td>" + Spacer(width, 1) + "</td>\r\n";
  out += "    <td>" + Spacer(1, 1) + "</td>\r\n  </tr>\r\n";
  return out;
}

std::string CellStart(int first, int last, int rows, std::string_view attributes) {
  std::string out = "    <td";
  if (last > first) out += " colspan=\"" + std::to_string(last - first + 1) + "\"";
  if (rows > 1) out += " rowspan=\"" + std::to_string(rows) + "\"";
  out += " width=\"" + std::to_string(Width(first, last)) + "\"";
  out += attributes;
  return out + ">";
}

std::string Cell(int first, int last, int rows, std::string_view content, std::string_view attributes) {
  return CellStart(first, last, rows, attributes) + std::string(content) + std::string(kCellEnd);
}

std::string Gutter(int first, int last, int rows) { return Cell(first, last, rows, ""); }

std::string RowEnd(int height) { return "    <td>" + Spacer(1, height) + "</td>\r\n  </tr>\r\n"; }

std::string FullRow(std::string_view content, int height) {
  return std::string(kRowStart) + Cell(1, kLayoutColumns, 1, content) + RowEnd(height);
}

}  // namespace tarvenix::home::grid
