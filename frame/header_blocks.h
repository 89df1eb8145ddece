// The blocks of the site header, written once and shared by the four
// headers (top, TOP1, top2, top3). Each writes into the page's response and
// reads through the page's connection and settings; none opens or closes
// anything.
//
//   document head     start of the document, head, start of the body
//   reduced head      top3's head: no document start, no declarations, no title
//   member box        login box or member links, by the cookie key username
//   navigation block  the banner with the logo and two rows of links
//   advertisement row the outside advertising network's slot
//   search bar        keyword form with category, sub-category and type
//   bar row           the banner's last row, which each header fills
//   closing           the end of the banner table
#pragma once

#include <string>
#include <string_view>

namespace tarvenix {
class Page;
struct SiteSettings;
}

namespace tarvenix::frame {

// The style sheets the headers link.
inline constexpr std::string_view kMainStyleSheet = "1.CSS";
inline constexpr std::string_view kDirectoryStyleSheet = "CSS.CSS";

// The text written, and the end of the answer, where the search bar finds
// no top category.
inline constexpr std::string_view kNoCategoryText = "请先添加栏目。";

// The site's head title: site name, "-", site address, then the fixed
// keyword text; the two settings escaped. Without the <title> element.
std::string SiteTitleText(const SiteSettings& settings);

void WriteDocumentHead(Page& page, std::string_view style_sheet);
void WriteReducedHead(Page& page);
void WriteMemberBox(Page& page);
// Opens the banner table: everything up to the advertisement row.
void WriteNavigationBlock(Page& page);
void WriteAdvertisementRow(Page& page);
// The banner's last row: the left slice, then a cell holding `content`.
std::string BarRow(std::string_view content);
void WriteBarRow(Page& page, std::string_view content);
// The search bar's row. Reads class2 and class1 through page.Rs; with no
// top category it writes kNoCategoryText and ends the response.
void WriteSearchBar(Page& page);
void WriteClosing(Page& page);

// The nine links by notice type (search.asp?leixing=N) in white, separated
// by "-", with fixed labels.
std::string TypeQuickLinks();

}  // namespace tarvenix::frame
