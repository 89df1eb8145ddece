// The region search band at the top of a search page's content cell: a
// keyword box, a province list, a city list the browser fills from the
// chosen province, a notice-type list and the button, in the form `myform`
// posting to dusearch. Nothing in it depends on the request, so every page
// that carries it writes the same band.
//
// It closes the page's left cell, opens the content cell and leaves the
// band's table open: the result list's first line closes it. The city
// script is the notice forms' refill script under the names this form's
// handler uses; the provinces are read through page.Rs and page.sql, the
// type labels from page.settings (loaded by the header). With no province
// it writes "请先添加栏目。" after the city script and ends the response.
#pragma once

#include <string_view>

namespace tarvenix {
class Page;
}

namespace tarvenix::search {

inline constexpr std::string_view kNoProvinceText = "请先添加栏目。";

void WriteRegionSearchForm(Page& page);

}  // namespace tarvenix::search
