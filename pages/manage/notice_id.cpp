/*
 * Turns request text into a notice id, accepting it only when the parse consumes the whole text.
 */
#include "pages/manage/notice_id.h"

#include <charconv>

#include "platform/text/variant.h"

namespace tarvenix {

int64_t NoticeId(std::string_view text) {
  // std::from_chars accepts a minus sign but no plus.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int64_t id = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) throw ScriptError("类型不匹配");
  return id;
}

}  // namespace tarvenix
