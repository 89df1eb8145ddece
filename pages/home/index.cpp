// The page `index`: the site's front page. Every visit first counts down
// the pin days of the most-pinned notices, so the lists of the same answer
// already show the counted values; then it writes the header's document,
// its own document with the picture grid and its blocks, and the footer.
//
// Up to the latest-notices list a failure ends the page, logged, with what
// was written so far; from that list on failing statements are skipped, so
// the page is still written to its footer.
#include "frame/fragments.h"
#include "includes/connection_fragments.h"
#include "pages/home/bands.h"
#include "pages/home/home_fragments.h"
#include "runtime/block_key.h"
#include "runtime/made_from_file.h"
#include "runtime/page.h"
#include "runtime/refused_write.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

class Class137 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::conn(*this);
    fragment::top(*this);
    // A countdown the disk refuses waits for the next visit; the page is
    // written whole all the same.
    WriteOrGoOn(*this, [&] { fragment::bbb(*this); });
    home::WriteOwnHead(*this);
    // The bands show nothing but rows, and the latest notices their type
    // by the settings' names and their day relative to today.
    WriteMadeFromFile(*this, BlockKey("home/upper").AddToday().AddTypeNames(settings).Text(),
                      [&] { home::WriteUpperBand(*this); });
    WriteMadeFromFile(*this, "home/shops", [&] { home::WriteShopsBand(*this); });
    WriteMadeFromFile(*this, "home/categories", [&] { home::WriteCategoryBands(*this); });
    WriteMadeFromFile(*this, "home/links", [&] { home::WriteLinkBand(*this); });
    ResumeOne([&] { fragment::end(*this); });
    ResumeOne([&] { closedb(); });
  }

 private:
  void closedb() { fragment::closedb(*this); }
};

}  // namespace

TARVENIX_PAGE("index", Class137);

}  // namespace tarvenix
