// The page `top2`: the header of the web directory's pages, with its own
// style sheet and a bar of popular directory categories in place of the
// search form. It reads nothing but the site settings.
#include <string>

#include "frame/fragments.h"
#include "frame/header_blocks.h"
#include "frame/outside_links.h"
#include "includes/settings_loaders.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

struct HotSearchLink {
  std::string_view label;
  int classid;               // a category of the directory, or 0
  std::string_view setting;  // an outside address, when classid is 0
  bool new_window;
};

// "交友" and "两性" lead to the same category, 68.
constexpr HotSearchLink kHotSearchLinks[] = {
    {"FLASH", 78, "", true},   {"QQ", 0, "HotSearchQQAddress", true},
    {"彩铃", 0, "HotSearchRingToneAddress", true},
    {"赚钱", 124, "", true},   {"彩票", 75, "", false},  {"影视", 72, "", false},
    {"DJ音乐", 65, "", false}, {"星座", 71, "", false},  {"交友", 68, "", false},
    {"聊天", 66, "", false},   {"两性", 68, "", false},  {"足球", 74, "", false},
    {"英语", 94, "", false},   {"考研", 93, "", false},  {"招聘", 104, "", false},
    {"软件", 83, "", false},   {"杀毒", 211, "", false}, {"银行", 119, "", false},
    {"时尚", 99, "", false},
};

std::string HotSearchBar() {
  std::string bar = "<b><font color=\"#ccff00\">热门搜索：</font></b>";
  bool first = true;
  for (const HotSearchLink& link : kHotSearchLinks) {
    if (!first) bar += "-";
    first = false;
    const std::string href =
        link.classid != 0 ? "sc.asp?classid=" + std::to_string(link.classid) : frame::OutsideHref(link.setting);
    bar += "<a href=\"" + href + "\"" + (link.new_window ? " target=\"_blank\"" : "") +
           "><font color=\"#FFFFFF\">" + std::string(link.label) + "</font></a>";
  }
  return bar;
}

}  // namespace

namespace fragment {

void top2(Page& page) {
  config(page);
  frame::WriteDocumentHead(page, frame::kDirectoryStyleSheet);
  frame::WriteMemberBox(page);
  frame::WriteNavigationBlock(page);
  frame::WriteAdvertisementRow(page);
  frame::WriteBarRow(page, HotSearchBar());
  frame::WriteClosing(page);
}

}  // namespace fragment

namespace {

class Class170 : public Page {
 public:
  using Page::Page;
  void AspClassInit() override { fragment::top2(*this); }
};

}  // namespace

TARVENIX_PAGE("top2", Class170);

}  // namespace tarvenix
