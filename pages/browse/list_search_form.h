// The search form at the top of the notice list: keyword, category with a
// sub-category list refilled in the browser, notice type; it posts to
// search1. It reads the category tables through the page's `conn`, `Rs` and
// `sql`; with no category at all it writes "请先添加栏目。" and ends the
// response.
#pragma once

namespace tarvenix {
class Page;
}

namespace tarvenix::browse {

void WriteListSearchForm(Page& page);

}  // namespace tarvenix::browse
