// The notice detail block of the notice page: title bar, the table of the
// notice's fields beside its picture, the reply / mail / favourite / chat
// buttons, and the opening of the row the replies block fills.
//
// It reads the notice from `notice` (positioned on the row) and writes
// `views` as its view count. Until the top category has been looked up a
// failure ends the page (it propagates); from there on the page skips
// failing steps, and so does everything the page writes after the block.
// A top category that is gone shows as an empty name.
#pragma once

#include "platform/db/recordset.h"
#include "platform/text/variant.h"

namespace tarvenix {
class Page;
}

namespace tarvenix::browse {

void WriteNoticeDetailBlock(Page& page, const Recordset& notice, const Variant& views);

}  // namespace tarvenix::browse
