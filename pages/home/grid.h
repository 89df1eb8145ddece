// The home page's picture grid: one table 760 pixels wide, cut from a single
// design into slices named after their row and column in it
// ("indexpic/index_r2_c1.jpg"). Fifteen layout columns carry the design; a
// sixteenth, one pixel wide, holds the spacer that fixes each row's height.
// The blocks of the page fill cells of the grid between the slices.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tarvenix {
class Response;
}

namespace tarvenix::home::grid {

inline constexpr int kLayoutColumns = 15;

// Width in pixels of the layout columns first..last (1-based, inclusive).
int Width(int first, int last);

inline constexpr std::string_view kRowStart = "  <tr>\r\n";
inline constexpr std::string_view kCellEnd = "</td>\r\n";
// The table's end and the end of the page's own document.
inline constexpr std::string_view kTableAndDocumentEnd = "</table>\r\n</body>\r\n</html>\r\n";

// The grid's markup, appended piece by piece into one text that a band
// writes whole before each block it holds: the bands place well over a
// hundred cells, spacers and slices, and a string for each piece and each
// concatenation cost more than the markup itself.
class Markup {
 public:
  Markup();

  Markup& Text(std::string_view html) {
    text_.append(html);
    return *this;
  }
  // The table's start and its first row, whose spacers fix the column widths.
  Markup& TableStart();
  Markup& RowStart() { return Text(kRowStart); }
  // A cell over the layout columns first..last and `rows` rows. `attributes`
  // (" valign=\"top\"" and the like) are written as given.
  Markup& CellStart(int first, int last, int rows = 1, std::string_view attributes = "");
  Markup& CellEnd() { return Text(kCellEnd); }
  Markup& Cell(int first, int last, int rows, std::string_view content, std::string_view attributes = "");
  // An empty cell between two columns of blocks.
  Markup& Gutter(int first, int last, int rows) { return Cell(first, last, rows, ""); }
  // The end of a row: the spacer cell holding it at least `height` high.
  Markup& RowEnd(int height);
  // The start of a row holding one cell across the whole grid, and its end.
  Markup& FullRowStart() { return RowStart().CellStart(1, kLayoutColumns); }
  Markup& FullRowEnd(int height) { return CellEnd().RowEnd(height); }
  Markup& FullRow(std::string_view content, int height) { return FullRowStart().Text(content).FullRowEnd(height); }
  // The picture of design row `row`, column `column`.
  Markup& Slice(int row, int column, int width, int height, std::string_view extension = "jpg");
  // A link to a page of the site around what follows up to LinkEnd; an
  // empty target opens it in the same window.
  Markup& LinkStart(std::string_view href, std::string_view target = "");
  Markup& LinkEnd() { return Text("</a>"); }

  Markup& Number(int64_t n);

  // Writes the markup so far to the answer and starts anew.
  void WriteTo(Response& out);
  // The text so far, for blocks that append to it themselves.
  std::string& text() { return text_; }

 private:
  Markup& Spacer(int width, int height);

  std::string text_;
};

}  // namespace tarvenix::home::grid
