// The two bands of category boxes and the outside banner rows after each.
// In each band two columns of boxes stand under their linked pictures and a
// right-hand column holds the other boxes with their pictures below them.
// Cells are placed so that the boxes come in page order: 24, 5, 15, 8, 13,
// then 18, 1, 9, 23, 14, 10.
#include "pages/home/bands.h"
#include "pages/home/blocks.h"
#include "pages/home/box_cells.h"
#include "pages/home/grid.h"
#include "runtime/page.h"

namespace tarvenix::home {

using namespace grid;

namespace {

// Category ids of the boxes; every box but the one of category 24 shows 7.
constexpr int64_t kMarriage = 24, kAppliances = 5, kServices = 15, kHousing = 8, kArt = 13;
constexpr int64_t kCampus = 18, kComputers = 1, kVehicles = 9, kGames = 23, kPhones = 14, kJobs = 10;
constexpr int64_t kMarriageRows = 17;
constexpr int64_t kBoxRows = 7;

// The ids and item numbers of the second network's two banners.
constexpr int kFirstBanner = 23, kFirstBannerItem = 1;

// The linked pictures over the boxes of the left and the middle column.
void LeftPictureCell(Markup& m, int64_t class1, int row) {
  m.CellStart(2, 4, 1);
  CategoryLinkStart(m, class1).Slice(row, 2, 227, 28).LinkEnd().CellEnd();
}
void MiddlePictureCell(Markup& m, int64_t class1, int row) {
  m.CellStart(7, 7, 1);
  CategoryLinkStart(m, class1).Slice(row, 7, 228, 28).LinkEnd().CellEnd();
}

void WriteSecondBand(Page& page, Markup& m) {
  m.RowStart().Gutter(1, 1, 4);
  LeftPictureCell(m, kAppliances, 23);
  m.Gutter(5, 6, 4);
  MiddlePictureCell(m, kServices, 23);
  m.Gutter(8, 9, 4);
  WriteBoxCell(page, m, kMarriage, kMarriageRows, 10, 13, 4);
  m.Gutter(14, 15, 4).RowEnd(28).RowStart();
  WriteBoxCell(page, m, kAppliances, kBoxRows, 2, 4, 1);
  WriteBoxCell(page, m, kServices, kBoxRows, 7, 7, 1);
  m.RowEnd(1).RowStart();
  LeftPictureCell(m, kHousing, 25);
  MiddlePictureCell(m, kArt, 25);
  m.RowEnd(28).RowStart();
  WriteBoxCell(page, m, kHousing, kBoxRows, 2, 4, 1);
  WriteBoxCell(page, m, kArt, kBoxRows, 7, 7, 1);
  m.RowEnd(1);
  // A strip closes the left and middle columns; box 24's picture.
  m.RowStart().CellStart(1, 8, 1).Slice(27, 1, 500, 35).CellEnd().CellStart(9, 15, 1);
  CategoryLinkStart(m, kMarriage).Slice(27, 9, 260, 35).LinkEnd().CellEnd().RowEnd(35);
}

void WriteThirdBand(Page& page, Markup& m) {
  m.RowStart().Gutter(1, 1, 5);
  LeftPictureCell(m, kComputers, 31);
  m.Gutter(5, 6, 5);
  MiddlePictureCell(m, kVehicles, 31);
  m.Gutter(8, 9, 5);
  WriteBoxCell(page, m, kCampus, kBoxRows, 10, 13, 2);
  m.Gutter(14, 15, 5).RowEnd(28).RowStart();
  WriteBoxCell(page, m, kComputers, kBoxRows, 2, 4, 2);
  WriteBoxCell(page, m, kVehicles, kBoxRows, 7, 7, 2);
  m.RowEnd(1).RowStart().CellStart(10, 13, 1);
  CategoryLinkStart(m, kCampus).Slice(33, 10, 241, 35).LinkEnd().CellEnd().RowEnd(35);
  m.RowStart();
  LeftPictureCell(m, kPhones, 34);
  MiddlePictureCell(m, kJobs, 34);
  WriteBoxCell(page, m, kGames, kBoxRows, 10, 13, 2);
  m.RowEnd(28).RowStart();
  WriteBoxCell(page, m, kPhones, kBoxRows, 2, 4, 1);
  WriteBoxCell(page, m, kJobs, kBoxRows, 7, 7, 1);
  m.RowEnd(1);
  // A strip closes the left and middle columns; box 23's picture.
  m.RowStart().CellStart(1, 9, 1).Slice(37, 1, 510, 35).CellEnd().CellStart(10, 15, 1);
  CategoryLinkStart(m, kGames).Slice(37, 10, 250, 35).LinkEnd().CellEnd().RowEnd(35);
}

}  // namespace

void WriteCategoryBands(Page& page) {
  Markup m;
  WriteSecondBand(page, m);
  m.FullRow(AdNetworkBanner(), 1).FullRowStart().Slice(29, 1, 760, 10).FullRowEnd(10);
  WriteThirdBand(page, m);
  m.FullRow(BannerNetworkBanner(kFirstBanner, kFirstBannerItem), 1);
  m.FullRowStart().Slice(40, 1, 760, 47).FullRowEnd(47).WriteTo(page.Response);
}

}  // namespace tarvenix::home
