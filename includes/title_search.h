// Finding the notices whose title contains a keyword as literal text: "%"
// and "_" are no wildcards, ASCII letters match without regard to case,
// Chinese characters as they are. The exact test is a LIKE on the title;
// the database's title index (notice_title_grams) names the notices worth
// testing, so a search reads those rather than every notice.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/db/connection.h"

namespace tarvenix {

// The test "the title contains the keyword", with one parameter for its
// TitleContainsPattern. "+?", not "?": SQLite prepares a statement again
// whenever a new value is bound to a bare parameter on the right of LIKE,
// in case its prefix could use an index. A contained word never can; the
// unary plus changes no value.
inline constexpr std::string_view kTitleContains = "biaoti LIKE +? ESCAPE '\\'";

// The LIKE pattern "title contains `key`", for kTitleContains: `%`, `_`
// and the escape character itself are matched literally.
std::string TitleContainsPattern(std::string_view key);

// The notices that may hold a keyword (every one that does, and maybe
// others, so the LIKE stays): those with one pair of characters in their
// title, or for a keyword of one character those with a piece starting
// with it.
struct TitleCandidates {
  std::string piece;  // the pair, or the single character
  bool single_character = false;
  // The keyword is the pair itself: every candidate holds it, and the
  // index alone counts the matches.
  bool whole_key = false;

  // As a condition on xinxi's id, "id IN (SELECT id FROM
  // notice_title_grams WHERE ...)", among the notices of approval `yz`
  // when it is given; its values are appended to `params`.
  std::string IdCondition(Params& params, const std::optional<Variant>& yz = std::nullopt) const;
};

// The candidates of `key` from the title index: of a keyword of two
// characters, its pair; of a longer one, its rarest pair. None when the
// keyword has no character (the empty keyword, which every title
// contains): the LIKE alone decides then.
std::optional<TitleCandidates> FindTitleCandidates(Connection& conn, std::string_view key);

}  // namespace tarvenix
