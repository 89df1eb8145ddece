// The page `bbb`: the pin countdown. Pin days fall here, on every visit of
// the home page (and in a restore, on the backup's copy), by the calendar
// days since a notice's publish time, which then moves to now (so it is
// also the time of the last count).
//
// Every pinned notice whose publish day is past changes in one statement
// against its stored values, never from values read earlier: the days
// passed come off, down to 0, and the publish time moves to now. A second
// visit on the same day finds nothing to count, and two visits at the same
// moment are serialised by the database, the second one seeing what the
// first one stored. So no day is counted twice, pin days a member adds
// meanwhile are never overwritten, and no pin is left behind.
#include "pages/home/home_fragments.h"
#include "pages/home/queries.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace home {

int64_t CountDownPinDays(Connection& conn, const DateTime& now) {
  if (conn.Scalar(sql::kCountdownDue, {now}).Integer() == 0) return 0;
  return conn.Execute(sql::kCountdown, {now});
}

}  // namespace home

namespace fragment {

void bbb(Page& page) {
  page.sql = std::string(home::sql::kCountdown);
  // A restore holds the write turn while it copies and checks the backup,
  // and counts the backup's pins down itself: the countdown is left to the
  // next visit rather than hold the home page up that long.
  if (page.conn.FileBeingReplaced()) return;
  home::CountDownPinDays(page.conn, Now());
}

}  // namespace fragment

namespace {

class Class109 : public Page {
 public:
  using Page::Page;
  void AspClassInit() override { fragment::bbb(*this); }
};

}  // namespace

TARVENIX_PAGE("bbb", Class109);

}  // namespace tarvenix
