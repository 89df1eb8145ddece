// The blocks of the home page, each written into its cell of the picture
// grid by the bands (bands.h). Blocks that read the database take their rows
// through page.Rs on page.conn and change nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "pages/home/steps.h"

namespace tarvenix {
class Page;
}

namespace tarvenix::home {

// Up to the five newest site announcements, each opening its pop-up.
// Failures end the page body.
void WriteAnnouncements(Page& page);
// Up to the fifteen newest notices recommended for the text list. Failures
// end the page body.
void WriteRecommendedNotices(Page& page);
// The nine approved notices with the most pin days, newest first among
// equals. Its query runs while failures still end the page body; from its
// rows on, failing statements are skipped.
void WriteLatestNotices(Page& page);
// The number of notices of each type and of all of them.
void WriteTypeCounts(Page& page);
// Up to five pictures of the notices recommended for the showcase.
void WriteShowcase(Page& page, OnFailure mode);
// The inner table of one category box: the newest `rows` notices of the top
// category `class1`.
void WriteCategoryBox(Page& page, int64_t class1, int64_t rows);
// Up to seven of the newest members that have a shop.
void WriteShops(Page& page);
// Up to seven of the newest industry-news items.
void WriteIndustryNews(Page& page);

// Outside embeds; each is empty (or links "#") while its setting is.
std::string ForumScript();
// The first advertising network's banner (the headers' network).
std::string AdNetworkBanner();
// The second advertising network's banner with its banner id and item.
std::string BannerNetworkBanner(int ggid, int ggxm);
// The first network's picture link in the last link-advertisement cell.
std::string AdNetworkReferralLink();

// The advertising module's slots and the web-directory links, appended to
// `out`.
void AppendAdvertisementSlotTable(std::string& out);
void AppendDirectoryCategoryTable(std::string& out);
void AppendLinkAdvertisementTable(std::string& out);

}  // namespace tarvenix::home
