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
  std::string out = std::string(kRowStart) + Gutter(1, 1, 1) +
                    Cell(2, 7, 1, Slice(41, 2, 479, 33) + "\r\n" + DirectoryCategoryTable(), " valign=\"top\"") +
                    Gutter(8, 9, 1) + Cell(10, 15, 1, AdvertisementSlotTable(), " valign=\"top\"") + RowEnd(1);
  out += FullRow(Slice(43, 1, 760, 8), 8);
  out += FullRow(BannerNetworkBanner(kSecondBanner, kSecondBannerItem), 1);
  out += FullRow(Slice(46, 1, 760, 49), 49);
  out += FullRow(LinkAdvertisementTable(), 1);
  out += std::string(kRowStart) + Cell(1, 13, 1, Slice(48, 1, 751, 8)) + Gutter(14, 15, 1) + RowEnd(8);
  out += kTableAndDocumentEnd;
  page.Response.Write(out);
}

}  // namespace tarvenix::home
