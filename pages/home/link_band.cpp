// The grid's last band: the web directory's categories beside the ten
// advertisement slots, the second banner of the second network, the twenty
// link advertisements; then the grid and the page's own document end.
#include "pages/home/bands.h"
#include "pages/home/blocks.h"
#include "pages/home/grid.h"
#include "runtime/page.h"

namespace tarvenix::home {

using namespace grid;

namespace {

constexpr int kSecondBanner = 52, kSecondBannerItem = 2;

}  // namespace

void WriteLinkBand(Page& page) {
  Markup m;
  m.RowStart().Gutter(1, 1, 1).CellStart(2, 7, 1, " valign=\"top\"").Slice(41, 2, 479, 33).Text("\r\n");
  AppendDirectoryCategoryTable(m.text());
  m.CellEnd().Gutter(8, 9, 1).CellStart(10, 15, 1, " valign=\"top\"");
  AppendAdvertisementSlotTable(m.text());
  m.CellEnd().RowEnd(1);
  m.FullRowStart().Slice(43, 1, 760, 8).FullRowEnd(8);
  m.FullRow(BannerNetworkBanner(kSecondBanner, kSecondBannerItem), 1);
  m.FullRowStart().Slice(46, 1, 760, 49).FullRowEnd(49);
  m.FullRowStart();
  AppendLinkAdvertisementTable(m.text());
  m.FullRowEnd(1);
  m.RowStart().CellStart(1, 13, 1).Slice(48, 1, 751, 8).CellEnd().Gutter(14, 15, 1).RowEnd(8);
  m.Text(kTableAndDocumentEnd).WriteTo(page.Response);
}

}  // namespace tarvenix::home
