// The replies block of the notice page: every reply to the notice, numbered
// from 1, in the cell the detail block left open; then it closes the
// content column, the page's layout table and the document. Runs while the
// page skips failing steps.
#pragma once

#include <string>

namespace tarvenix {
class Page;
}

namespace tarvenix::browse {

// `dick` is the notice id exactly as requested: replies are stored under
// the id as text, so another spelling ("012") finds none. The notice is the
// current row of page.Rs, which the block reuses for the replies.
void WriteNoticeRepliesBlock(Page& page, const std::string& dick);

}  // namespace tarvenix::browse
