/*
 * Turns a selection into numeric ids, all or nothing: SplitList cuts and trims, DecimalValue
 * converts, and one bad piece discards the list.
 */
#include "admin/members/order_selection.h"

#include <optional>
#include <string>

#include "admin/members/member_admin.h"
#include "platform/text/script.h"

namespace tarvenix::admin_members {

std::vector<int64_t> SelectedOrderIds(std::string_view selection) {
  std::vector<int64_t> ids;
  const std::string trimmed = Trim(selection);
  if (trimmed.empty()) return ids;
  for (const std::string& piece : SplitList(trimmed)) {
    const std::optional<int64_t> id = DecimalValue(piece);
    // "3,,5" throws at its empty middle piece.
    if (!id) throw ScriptError("类型不匹配");
    ids.push_back(*id);
  }
  return ids;
}

}  // namespace tarvenix::admin_members
