// A write the disk refuses (full, or failing), or whose turn does not come
// within the wait for a busy file, is not a fault of the values posted: the
// page tells the visitor that nothing was stored, in its own words, instead
// of ending with an empty or half-written answer.
#pragma once

#include <exception>
#include <functional>

namespace tarvenix {

class Page;

// Whether the failure came from the disk under the database, or from a
// file that stayed busy beyond the wait for the write turn.
bool IsStorageFailure(const std::exception& failure);

// Runs `write`. When the disk refuses it, the failure is logged once as the
// page body's, `answer` writes the page's failure message and the answer
// ends. Any other failure goes on as it would.
void WriteOrSayNotStored(Page& page, const std::function<void()>& write, const std::function<void()>& answer);

// Runs `write`, one a reading page can do without (its pin countdown).
// When the disk refuses it, the failure is logged once as the page body's
// and the page goes on, whole; false then. Any other failure goes on as it
// would.
bool WriteOrGoOn(Page& page, const std::function<void()>& write);

}  // namespace tarvenix
