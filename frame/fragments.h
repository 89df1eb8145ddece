// The fragments that frame the public pages. Each writes into the page that
// carries it, reads through the page's `conn`, and leaves what it loads
// (the site settings) in the page's variables. Called by qualified name:
//
//   fragment::TOP1(*this);      // header with type and region quick links
//   ... the page's own content ...
//   fragment::end(*this);       // footer
//
//   top       main header (index, login, classlist)
//   TOP1      header with type and region quick links
//   top2      header with the directory hot-search bar
//   top3      header without settings load (xinfo)
//   userleft  member menu column (repeats the member check)
//   end       footer
//   tjxx      visit-statistics beacon
//   ggg       left column
//   gg        side column
#pragma once

namespace tarvenix {

class Page;

namespace fragment {

void top(Page& page);
void TOP1(Page& page);
void top2(Page& page);
void top3(Page& page);
void userleft(Page& page);
void end(Page& page);
void tjxx(Page& page);
void ggg(Page& page);
void gg(Page& page);

}  // namespace fragment
}  // namespace tarvenix
