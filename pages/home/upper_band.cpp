// The grid's upper band: on the left the announcements over the counts, in
// the middle the banner over the latest notices, on the right the link to
// post a notice over the recommended notices; then the picture showcase
// across the whole width. The cells are placed so that the blocks come in
// page order: announcements, recommended, latest, counts, showcase.
#include "pages/home/bands.h"
#include "pages/home/blocks.h"
#include "pages/home/grid.h"
#include "pages/home/home_fragments.h"
#include "runtime/page.h"

namespace tarvenix::home {

using namespace grid;

namespace {

constexpr std::string_view kTop = " valign=\"top\"";

}  // namespace

void WriteUpperBand(Page& page) {
  Response& out = page.Response;
  out.Write(TableStart());

  // Row 2: the announcements' heading, the banner over five rows, the link
  // to post a notice.
  out.Write(std::string(kRowStart) + Cell(1, 3, 1, Slice(2, 1, 214, 38), " valign=\"bottom\"") +
            Cell(4, 10, 5, Slice(2, 4, 333, 143, "gif"), kTop) +
            Cell(11, 15, 1, Linked("addxinxi.asp", Slice(2, 11, 213, 55))) + RowEnd(55));

  // Row 3: the left edge beside the whole band, the announcements, the
  // recommended notices' heading.
  out.Write(std::string(kRowStart) + Cell(1, 1, 7, "", " background=\"indexpic/index_r3_c1.jpg\"") +
            CellStart(2, 3, 4, kTop));
  WriteAnnouncements(page);
  out.Write(std::string(kCellEnd) + Cell(11, 15, 1, Slice(3, 11, 213, 30)) + RowEnd(30));

  // Rows 4 to 6: the recommended notices; the banner's last rows.
  out.Write(std::string(kRowStart) + CellStart(11, 15, 6, kTop));
  WriteRecommendedNotices(page);
  out.Write(std::string(kCellEnd) + RowEnd(20));
  out.Write(std::string(kRowStart) + RowEnd(19) + std::string(kRowStart) + RowEnd(19));

  // Rows 7 to 9: the headings of the counts and of the latest notices, the
  // latest notices, then the counts.
  out.Write(std::string(kRowStart) + Cell(2, 3, 2, Slice(7, 2, 202, 30), kTop) +
            Cell(4, 10, 1, Slice(7, 4, 333, 30)) + RowEnd(30));
  out.Write(std::string(kRowStart) + CellStart(4, 10, 2, kTop));
  WriteLatestNotices(page);
  out.Write(std::string(kCellEnd) + RowEnd(1));
  out.Write(std::string(kRowStart) + CellStart(2, 3, 1, kTop));
  WriteTypeCounts(page);
  out.Write(std::string(kCellEnd) + RowEnd(1));

  // Rows 10 to 12: the showcase under its heading.
  out.Write(FullRow(Slice(10, 1, 760, 30), 30));
  out.Write(std::string(kRowStart) + CellStart(1, kLayoutColumns));
  fragment::tui(page);
  out.Write(std::string(kCellEnd) + RowEnd(1));
  out.Write(FullRow(Slice(12, 1, 760, 8), 8));
}

}  // namespace tarvenix::home
