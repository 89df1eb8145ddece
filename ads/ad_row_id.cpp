#include "ads/ad_row_id.h"

#include "platform/text/variant.h"

namespace tarvenix {

int64_t AdRowId(std::string_view text) {
  if (text.empty() || text.size() > 18) throw ScriptError("类型不匹配");
  int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') throw ScriptError("类型不匹配");
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace tarvenix
