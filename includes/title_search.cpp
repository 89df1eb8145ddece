#include "includes/title_search.h"

namespace tarvenix {
namespace {

// The pair of characters whose rows to test: a keyword of two characters
// is its own pair; of more, its rarest pair by the kept counts (any pair
// gives the right answer, the rarest the fewest rows to test). NULL for a
// single character. Cut by SQLite itself, so the pairs are those the index
// holds.
constexpr std::string_view kPairToLookUp =
    "SELECT CASE WHEN length(?1) = 2 THEN ?1 ELSE "
    "(SELECT substr(?1, k, 2) FROM notice_title_positions WHERE k < length(?1) "
    "ORDER BY (SELECT coalesce(sum(n), 0) FROM notice_gram_counts WHERE gram = substr(?1, k, 2)), k "
    "LIMIT 1) END";

// Past every byte that can start a character, so [c, c + kAfterEveryPiece)
// holds exactly the pieces that start with c.
constexpr std::string_view kAfterEveryPiece = "\xFF";

}  // namespace

std::string TitleContainsPattern(std::string_view key) {
  std::string pattern = "%";
  for (char c : key) {
    if (c == '%' || c == '_' || c == '\\') pattern += '\\';
    pattern += c;
  }
  pattern += '%';
  return pattern;
}

std::string TitleCandidates::IdCondition(Params& params, const std::optional<Variant>& yz) const {
  params.emplace_back(piece);
  std::string condition = single_character ? "id IN (SELECT id FROM notice_title_grams WHERE gram >= ? AND gram < ?"
                                           : "id IN (SELECT id FROM notice_title_grams WHERE gram = ?";
  if (single_character) params.emplace_back(piece + std::string(kAfterEveryPiece));
  if (yz) {
    condition += " AND yz = ?";
    params.push_back(*yz);
  }
  return condition + ")";
}

std::optional<TitleCandidates> FindTitleCandidates(Connection& conn, std::string_view key) {
  // SQLite's text functions, LIKE included, end a text at its first NUL.
  key = key.substr(0, key.find('\0'));
  if (key.empty()) return std::nullopt;
  const Variant pair = conn.Scalar(kPairToLookUp, {std::string(key)});
  if (pair.IsEmpty() || pair.IsNull()) return TitleCandidates{.piece = std::string(key), .single_character = true};
  std::string piece = pair.Text();
  const bool whole_key = piece == key;
  return TitleCandidates{.piece = std::move(piece), .single_character = false, .whole_key = whole_key};
}

}  // namespace tarvenix
