#include "ads/ad_row_id.h"

#include "includes/decimal_id.h"
#include "platform/text/variant.h"

namespace tarvenix {

int64_t AdRowId(std::string_view text) {
  const std::optional<int64_t> id = ReadDecimalId(text, {.most_digits = 18});
  if (!id) throw ScriptError("类型不匹配");
  return *id;
}

}  // namespace tarvenix
