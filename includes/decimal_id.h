// An id or count as a request spells it, read before any statement sees it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tarvenix {

// How strictly a decimal id is read. Ids are digits only, never a sign or a
// blank; `canonical` also refuses a leading zero (but "0" itself), so "012"
// and "12" never name two rows; `most_digits` bounds the length (0: any
// length whose value fits 64 bits).
struct DecimalIdForm {
  bool canonical = false;
  std::size_t most_digits = 0;
};

// The whole number `text` spells in that form; anything else, the empty
// text included, is none.
std::optional<int64_t> ReadDecimalId(std::string_view text, DecimalIdForm form = {});

// Whether `text` is an id in its one canonical spelling (digits only, no
// leading zero, within 64 bits, or within `most_digits` when given).
bool IsCanonicalId(std::string_view text, std::size_t most_digits = 0);

}  // namespace tarvenix
