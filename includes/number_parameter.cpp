#include "includes/number_parameter.h"

#include <cmath>

#include "platform/text/script.h"

namespace tarvenix {
namespace {

// Integers beyond this lose precision as doubles; such a value matches no
// row either way, so it is bound as the double it was read as.
constexpr double kLargestExactInteger = 9007199254740992.0;

}  // namespace

Variant NumberParameter(std::string_view text) {
  const double value = CDbl(Variant(text));
  if (value == std::floor(value) && std::fabs(value) <= kLargestExactInteger) {
    return Variant(static_cast<long long>(value));
  }
  return Variant(value);
}

}  // namespace tarvenix
