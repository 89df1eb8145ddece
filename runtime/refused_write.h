// A write the disk refuses (full, or failing) is not a fault of the values
// posted: the page tells the visitor that nothing was stored, in its own
// words, instead of ending with an empty or half-written answer.
#pragma once

#include <exception>
#include <functional>

namespace tarvenix {

class Page;

// Whether the failure came from the disk under the database.
bool IsStorageFailure(const std::exception& failure);

// Runs `write`. When the disk refuses it, the failure is logged once as the
// page body's, `answer` writes the page's failure message and the answer
// ends. Any other failure goes on as it would.
void WriteOrSayNotStored(Page& page, const std::function<void()>& write, const std::function<void()>& answer);

}  // namespace tarvenix
