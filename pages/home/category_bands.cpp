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

std::string LeftPicture(int64_t class1, int row) { return CategoryLink(class1, Slice(row, 2, 227, 28)); }
std::string MiddlePicture(int64_t class1, int row) { return CategoryLink(class1, Slice(row, 7, 228, 28)); }

void WriteSecondBand(Page& page) {
  Response& out = page.Response;
  out.Write(std::string(kRowStart) + Gutter(1, 1, 4) + Cell(2, 4, 1, LeftPicture(kAppliances, 23)) +
            Gutter(5, 6, 4) + Cell(7, 7, 1, MiddlePicture(kServices, 23)) + Gutter(8, 9, 4));
  WriteBoxCell(page, kMarriage, kMarriageRows, 10, 13, 4);
  out.Write(Gutter(14, 15, 4) + RowEnd(28) + std::string(kRowStart));
  WriteBoxCell(page, kAppliances, kBoxRows, 2, 4, 1);
  WriteBoxCell(page, kServices, kBoxRows, 7, 7, 1);
  out.Write(RowEnd(1) + std::string(kRowStart) + Cell(2, 4, 1, LeftPicture(kHousing, 25)) +
            Cell(7, 7, 1, MiddlePicture(kArt, 25)) + RowEnd(28) + std::string(kRowStart));
  WriteBoxCell(page, kHousing, kBoxRows, 2, 4, 1);
  WriteBoxCell(page, kArt, kBoxRows, 7, 7, 1);
  out.Write(RowEnd(1));
  // A strip closes the left and middle columns; box 24's picture.
  out.Write(std::string(kRowStart) + Cell(1, 8, 1, Slice(27, 1, 500, 35)) +
            Cell(9, 15, 1, CategoryLink(kMarriage, Slice(27, 9, 260, 35))) + RowEnd(35));
}

void WriteThirdBand(Page& page) {
  Response& out = page.Response;
  out.Write(std::string(kRowStart) + Gutter(1, 1, 5) + Cell(2, 4, 1, LeftPicture(kComputers, 31)) +
            Gutter(5, 6, 5) + Cell(7, 7, 1, MiddlePicture(kVehicles, 31)) + Gutter(8, 9, 5));
  WriteBoxCell(page, kCampus, kBoxRows, 10, 13, 2);
  out.Write(Gutter(14, 15, 5) + RowEnd(28) + std::string(kRowStart));
  WriteBoxCell(page, kComputers, kBoxRows, 2, 4, 2);
  WriteBoxCell(page, kVehicles, kBoxRows, 7, 7, 2);
  out.Write(RowEnd(1) + std::string(kRowStart) + Cell(10, 13, 1, CategoryLink(kCampus, Slice(33, 10, 241, 35))) +
            RowEnd(35));
  out.Write(std::string(kRowStart) + Cell(2, 4, 1, LeftPicture(kPhones, 34)) +
            Cell(7, 7, 1, MiddlePicture(kJobs, 34)));
  WriteBoxCell(page, kGames, kBoxRows, 10, 13, 2);
  out.Write(RowEnd(28) + std::string(kRowStart));
  WriteBoxCell(page, kPhones, kBoxRows, 2, 4, 1);
  WriteBoxCell(page, kJobs, kBoxRows, 7, 7, 1);
  out.Write(RowEnd(1));
  // A strip closes the left and middle columns; box 23's picture.
  out.Write(std::string(kRowStart) + Cell(1, 9, 1, Slice(37, 1, 510, 35)) +
            Cell(10, 15, 1, CategoryLink(kGames, Slice(37, 10, 250, 35))) + RowEnd(35));
}

}  // namespace

void WriteCategoryBands(Page& page) {
  WriteSecondBand(page);
  page.Response.Write(FullRow(AdNetworkBanner(), 1) + FullRow(Slice(29, 1, 760, 10), 10));
  WriteThirdBand(page);
  page.Response.Write(FullRow(BannerNetworkBanner(kFirstBanner, kFirstBannerItem), 1) +
                      FullRow(Slice(40, 1, 760, 47), 47));
}

}  // namespace tarvenix::home
