// The directory's categories as the options of a select, depth first: each
// option's text is the chain of its ancestors' names, each followed by "＞",
// then its own name, marked "(未审核)" while it waits for approval.
#pragma once

#include <string>

namespace tarvenix {

class Connection;

namespace directory {

// The deepest level listed; categories below it are left out.
inline constexpr int kTreeDepth = 6;

// One "<option value='id'>…</option>" line (CR LF) per category reachable
// from the top level, siblings by ascending classid. A failing read throws.
std::string CategoryOptions(Connection& conn);

}  // namespace directory
}  // namespace tarvenix
