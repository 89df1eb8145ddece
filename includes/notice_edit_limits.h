// Edits of a member's own notices, decided in the server: each stored edit
// rewrites the notice and, when it changes a list column (the title among
// them), logs the notice's images for the kept list positions. One member
// may store at most NoticeEditsPerMemberMinute edits a minute (0: no
// bound); an edit that changes nothing stores nothing and is not counted.
//
//   ... the form's own checks, the owner check, the unchanged edit ...
//   if (!TakeNoticeEditTurn(member)) -> the page's refusal, nothing stored
//   ... store
#pragma once

#include <string_view>

namespace tarvenix {

// Whether `member` is within the edits of the last minute; counts this one
// when so. A refused one counts nothing.
bool TakeNoticeEditTurn(std::string_view member);

// Forgets every edit counted (tests).
void ForgetNoticeEditTurns();

}  // namespace tarvenix
