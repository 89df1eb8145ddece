// The home page's own document, in the order the body writes it: its head,
// then the picture grid band by band, each band writing its slices and
// calling the blocks of its cells. The last band closes the grid and the
// document.
#pragma once

namespace tarvenix {
class Page;
}

namespace tarvenix::home {

// "<html>" to the start of the body, with the site's title.
void WriteOwnHead(Page& page);
// Announcements, recommended notices, latest notices, counts, showcase. The
// latest notices switch the body to skipping failing statements.
void WriteUpperBand(Page& page);
// Category 20, the shops, the industry news, the forum's cell.
void WriteShopsBand(Page& page);
// The ten category boxes and the two banner rows between them.
void WriteCategoryBands(Page& page);
// Directory links, advertisement slots and link advertisements.
void WriteLinkBand(Page& page);

}  // namespace tarvenix::home
