// The confirmations that `selectedid` names to the order handlers: a comma
// list of ids, every piece decimal digits, checked before any statement.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace tarvenix::admin_members {

// The ids in their order; throws ScriptError for a piece that is empty or
// not digits, so the handler changes nothing and the failure is logged. An
// empty selection gives no ids.
std::vector<int64_t> SelectedOrderIds(std::string_view selection);

}  // namespace tarvenix::admin_members
