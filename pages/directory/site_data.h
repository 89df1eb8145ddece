// The directory's fixed content: the outside links of its columns, the
// football clubs, the themed rows and portal cells, and the addresses of the
// download page. Site data, kept here in one place; the pages only lay it out.
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace tarvenix::directory {

struct OutsideLink {
  std::string_view label;
  std::string_view address;
  bool new_window = true;
};

// Left column panels.
extern const std::array<OutsideLink, 35> kFamousSites;     // 名站导航
extern const std::array<OutsideLink, 13> kToolSites;       // 实用工具
extern const std::array<OutsideLink, 11> kSoftwareSites;   // 常用软件
inline constexpr int kFamousSitesMore = 121;               // "more": sc?classid=121
extern const std::string_view kToolSitesMore;              // outside, same window
extern const std::string_view kSoftwareSitesMore;          // outside, new window

struct ClubList {
  std::string_view heading;
  std::span<const OutsideLink> clubs;  // label = club, address = its site
};
extern const std::array<ClubList, 4> kClubLists;  // 足球世界

// Right column: 23 themed rows of seven links, each ending in its category.
struct ThemedRow {
  std::string_view heading;
  std::array<OutsideLink, 7> links;
  int classid;
};
extern const std::array<ThemedRow, 23> kThemedRows;
// The portal panel: seven rows of four cells (one per portal), four links a cell.
extern const std::array<std::array<std::array<OutsideLink, 4>, 4>, 7> kPortalCells;
extern const std::string_view kAdvertisementLink;  // around the slot www04

// Author meta of the directory's own documents (add, sc).
extern const std::string_view kAuthorMeta;

// The download page.
extern const std::string_view kDirectoryHome;        // favourites, home page
extern const std::string_view kToolbarPage;          // in the advertising folder
extern const std::string_view kWholeSiteArchive;     // in images/
extern const std::string_view kEarlierEdition;       // outside archive
extern const std::string_view kEarlierEditionLabel;
extern const std::string_view kContactMailbox;
extern const std::string_view kOperatorNotice;
// 关于本站, 联系我们, 广告服务, (新站登录 is add), 免责声明, 友情链接, 请您留言
extern const std::array<std::string_view, 6> kFooterPages;

}  // namespace tarvenix::directory
