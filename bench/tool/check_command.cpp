/*
 * Reads a site's figures once, prints them, and turns them into an exit status a script can test:
 * 0 when the integrity text is "ok" and the expected notice count, if given, matches, otherwise 1.
 * Figures go to standard output and the complaint about a wrong count to standard error, so the
 * output stays easy to parse.
 */
#include <boost/program_options.hpp>
#include <iostream>

#include "bench/tool/command_options.h"
#include "bench/tool/commands.h"
#include "bench/tool/site_check.h"
#include "bench/tool/site_filler.h"

namespace tarvenix::bench {
namespace po = boost::program_options;

// Prints one "name value" line per figure; fails when the file is not sound
// or a count differs from the one expected.
int CheckCommand(int argc, char** argv) {
  std::string root;
  // -1 means the option was not given. The tests below accept 0, so an expected count of 0 and a
  // start id of 0 both take effect.
  int64_t expect_notices = -1, posted_after = -1;
  po::options_description described("tarvenix_bench check");
  described.add_options()("help", "show this text")                     //
      ("root", po::value(&root)->required(), "site root to check")       //
      ("expect-notices", po::value(&expect_notices), "fail unless the site holds exactly this many notices")
      ("posted-after", po::value(&posted_after), "also count the notices stored after this notice id");
  if (!ReadOptions(argc, argv, described)) return 0;

  const SiteRows rows = ReadSiteRows(DatabaseFileOf(root));
  std::cout << "members " << rows.members << "\nnotices " << rows.notices << "\napproved " << rows.approved
            << "\nreplies " << rows.replies << "\nfavourites " << rows.favourites << "\nannouncements "
            << rows.announcements << "\nguestbook " << rows.guestbook << "\nreply_counts_off "
            << rows.reply_counts_off << "\nlast_notice_id " << rows.last_notice_id << "\nviews " << rows.views
            << "\nintegrity "
            << rows.integrity << "\n";
  if (posted_after >= 0) {
    const PostedRows posted = ReadPostedRows(DatabaseFileOf(root), posted_after);
    std::cout << "posted " << posted.rows << "\nposted_distinct " << posted.distinct << "\n";
  }
  // Settled after the printing, so the figures appear on failure too. A reply_counts_off above 0
  // is printed but does not change the status.
  bool ok = rows.integrity == "ok";
  if (expect_notices >= 0 && rows.notices != expect_notices) {
    std::cerr << "expected " << expect_notices << " notices, found " << rows.notices << "\n";
    ok = false;
  }
  return ok ? 0 : 1;
}

}  // namespace tarvenix::bench
