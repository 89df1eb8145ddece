/*
 * Runs a block's statements under the chosen failure mode and walks query rows through the page's
 * one shared recordset. A row callback must therefore not call ForEachRow itself: that would
 * replace page.Rs in mid-walk.
 */
#include "pages/home/steps.h"

#include <string>

#include "runtime/page.h"

namespace tarvenix::home {

bool Step(Page& page, OnFailure mode, const std::function<void()>& statement) {
  if (mode == OnFailure::SkipStatement) return page.ResumeOne(statement);
  statement();
  return true;
}

void ForEachRow(Page& page, OnFailure mode, std::string_view query, const Params& params,
                const std::function<void(const Recordset&)>& write_row) {
  page.sql = std::string(query);
  page.Rs = Recordset();
  if (!Step(page, mode, [&] { page.Rs.Open(page.sql, page.conn, adOpenStatic, adLockReadOnly, params); })) return;
  WalkRows(page, mode, write_row);
}

void WalkRows(Page& page, OnFailure mode, const std::function<void(const Recordset&)>& write_row) {
  for (;;) {
    bool at_end = true;
    if (!Step(page, mode, [&] { at_end = page.Rs.Eof(); }) || at_end) break;
    write_row(page.Rs);
    // A failed move has to end the loop, or the same row would be written again without end.
    if (!Step(page, mode, [&] { page.Rs.MoveNext(); })) break;
  }
  Step(page, mode, [&] { page.Rs.Close(); });
}

}  // namespace tarvenix::home
