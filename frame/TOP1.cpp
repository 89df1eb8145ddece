// The page `TOP1`: the header of most public pages and of the member area,
// with a bar of quick links by notice type and by town in place of the
// search form. It reads nothing but the site settings.
#include <string>

#include "frame/fragments.h"
#include "frame/header_blocks.h"
#include "includes/settings_loaders.h"
#include "runtime/fixed_text.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

struct TownLink {
  std::string_view label;
  int shi;
};

// Cities of the home province (19), passed whatever the region tables hold.
constexpr TownLink kTownLinks[] = {
    {"澄岭市", 245}, {"榆坪市", 246}, {"枫垣市", 247}, {"桐渚市", 248}, {"苇汀县", 249}, {"其它", 250},
};

std::string QuickLinkBar() {
  std::string bar = "<b><font color=\"#ccff00\">性质搜索：</font></b>" + frame::TypeQuickLinks();
  bar += " <b><font color=\"#ccff00\">地区搜索：</font></b>";
  bool first = true;
  for (const TownLink& town : kTownLinks) {
    if (!first) bar += "-";
    first = false;
    bar += "<a href=\"dusearch.asp?sheng=19&amp;shi=" + std::to_string(town.shi) + "\"><font color=\"#FFFFFF\">" +
           std::string(town.label) + "</font></a>";
  }
  return bar;
}

}  // namespace

namespace fragment {

void TOP1(Page& page) {
  config(page);
  frame::WriteDocumentHead(page, frame::kMainStyleSheet);
  frame::WriteMemberBox(page);
  frame::WriteNavigationBlock(page);
  frame::WriteAdvertisementRow(page);
  thread_local FixedBlock bar;
  bar.Write(page.Response, [] { return frame::BarRow(QuickLinkBar()); });
  frame::WriteClosing(page);
}

}  // namespace fragment

namespace {

class Class169 : public Page {
 public:
  using Page::Page;
  void AspClassInit() override { fragment::TOP1(*this); }
};

}  // namespace

TARVENIX_PAGE("TOP1", Class169);

}  // namespace tarvenix
