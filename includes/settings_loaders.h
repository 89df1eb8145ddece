// The loaders of the site settings (table config) and the mail settings
// (table mail): the row with the highest id, read on the page's open
// connection into page.settings / page.mailSettings, through page.Rs and
// page.sql. Each then writes its line of twenty blanks.
#pragma once

namespace tarvenix {

class Page;

namespace fragment {

void config(Page& page);
void mail(Page& page);

}  // namespace fragment
}  // namespace tarvenix
