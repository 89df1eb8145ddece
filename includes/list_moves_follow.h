// Following the log of list moves (notice_list_moves): the database logs
// every notice image that enters or leaves the lists, and a list reads the
// images since it last looked that meet its own conditions, so that its
// kept positions stay exact as the site is written to. A list that cannot
// follow (its conditions unknown, the log trimmed past it, another file in
// place) starts over.
//
// The log's head is read on the page's own connection, so a block kept with
// the page's reads is made again once any list has changed.
#pragma once

#include <string>

#include "includes/list_position_store.h"
#include "includes/list_positions.h"
#include "platform/db/connection.h"

namespace tarvenix::list_positions {

// The newest row of the log: the state of every list.
LogRow ReadHead(Connection& conn);

// Brings the list's kept state to `head`; true when it can then be told
// as of `head`.
bool FollowTo(Connection& conn, const KeyedList& list, const std::string& name, const LogRow& head);

}  // namespace tarvenix::list_positions
