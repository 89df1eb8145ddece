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
  Markup m;
  m.TableStart();

  // Row 2: the announcements' heading, the banner over five rows, the link
  // to post a notice.
  m.RowStart().CellStart(1, 3, 1, " valign=\"bottom\"").Slice(2, 1, 214, 38).CellEnd();
  m.CellStart(4, 10, 5, kTop).Slice(2, 4, 333, 143, "gif").CellEnd();
  m.CellStart(11, 15, 1).LinkStart("addxinxi.asp").Slice(2, 11, 213, 55).LinkEnd().CellEnd().RowEnd(55);

  // Row 3: the left edge beside the whole band, the announcements, the
  // recommended notices' heading.
  m.RowStart().Cell(1, 1, 7, "", " background=\"indexpic/index_r3_c1.jpg\"").CellStart(2, 3, 4, kTop);
  m.WriteTo(page.Response);
  WriteAnnouncements(page);
  m.CellEnd().CellStart(11, 15, 1).Slice(3, 11, 213, 30).CellEnd().RowEnd(30);

  // Rows 4 to 6: the recommended notices; the banner's last rows.
  m.RowStart().CellStart(11, 15, 6, kTop).WriteTo(page.Response);
  WriteRecommendedNotices(page);
  m.CellEnd().RowEnd(20);
  m.RowStart().RowEnd(19).RowStart().RowEnd(19);

  // Rows 7 to 9: the headings of the counts and of the latest notices, the
  // latest notices, then the counts.
  m.RowStart().CellStart(2, 3, 2, kTop).Slice(7, 2, 202, 30).CellEnd();
  m.CellStart(4, 10, 1).Slice(7, 4, 333, 30).CellEnd().RowEnd(30);
  m.RowStart().CellStart(4, 10, 2, kTop).WriteTo(page.Response);
  WriteLatestNotices(page);
  m.CellEnd().RowEnd(1);
  m.RowStart().CellStart(2, 3, 1, kTop).WriteTo(page.Response);
  WriteTypeCounts(page);
  m.CellEnd().RowEnd(1);

  // Rows 10 to 12: the showcase under its heading.
  m.FullRowStart().Slice(10, 1, 760, 30).FullRowEnd(30);
  m.FullRowStart().WriteTo(page.Response);
  fragment::tui(page);
  m.FullRowEnd(1);
  m.FullRowStart().Slice(12, 1, 760, 8).FullRowEnd(8).WriteTo(page.Response);
}

}  // namespace tarvenix::home
