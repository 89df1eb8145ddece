// The home page's picture grid: one table 760 pixels wide, cut from a single
// design into slices named after their row and column in it
// ("indexpic/index_r2_c1.jpg"). Fifteen layout columns carry the design; a
// sixteenth, one pixel wide, holds the spacer that fixes each row's height.
// The blocks of the page fill cells of the grid between the slices.
#pragma once

#include <string>
#include <string_view>

namespace tarvenix::home::grid {

inline constexpr int kLayoutColumns = 15;

// Width in pixels of the layout columns first..last (1-based, inclusive).
int Width(int first, int last);

// The picture of design row `row`, column `column`.
std::string Slice(int row, int column, int width, int height, std::string_view extension = "jpg");
// `html` linked to a page of the site; an empty target opens it in the same
// window.
std::string Linked(std::string_view href, std::string_view html, std::string_view target = "");

// The table's start and its first row, whose spacers fix the column widths.
std::string TableStart();
// A cell over the layout columns first..last and `rows` rows. `attributes`
// (" valign=\"top\"" and the like) are written as given.
std::string CellStart(int first, int last, int rows = 1, std::string_view attributes = "");
std::string Cell(int first, int last, int rows, std::string_view content, std::string_view attributes = "");
// An empty cell between two columns of blocks.
std::string Gutter(int first, int last, int rows);
// The end of a row: the spacer cell holding it at least `height` high.
std::string RowEnd(int height);
inline constexpr std::string_view kRowStart = "  <tr>\r\n";
inline constexpr std::string_view kCellEnd = "</td>\r\n";
// A row holding one cell across the whole grid.
std::string FullRow(std::string_view content, int height);
// The table's end and the end of the page's own document.
inline constexpr std::string_view kTableAndDocumentEnd = "</table>\r\n</body>\r\n</html>\r\n";

}  // namespace tarvenix::home::grid
