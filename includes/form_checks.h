// The checks of typed member data: the member-data character set of chkdick,
// the e-mail syntax of IsValidEmail and the double-byte test of
// nothaveChinese; chkdick refuses with errdick_message::kIllegalCharacter.
// Pages that check member data call the fragment forms, which run in their
// own procedure frames and log under their own names.
// (The posting handler's notice-title chkdick is a smaller set of its own.)
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

namespace tarvenix {

class Page;

// The characters a member's name may not hold, in the order they are tried.
inline constexpr std::array<std::string_view, 10> kMemberDataCharacters = {
    "'", "|", "<", ">", "&", " ", "\"", "%", ";", "$"};

// Whether `text` holds a character of the member-data set.
bool HasMemberDataCharacter(std::string_view text);

// Whether `text` holds a CR or LF: a mail header typed in a form must not,
// or it could add headers of its own.
bool HasLineBreak(std::string_view text);

// One "@", both sides of [A-Za-z0-9_.-] neither starting nor ending with
// ".", a "." in the domain with 2 or 3 characters after the last one, and no
// ".." anywhere.
bool IsValidEmail(std::string_view email);

// False when `text` holds a character that takes two bytes in code page 936
// (Chinese characters, full-width letters and punctuation); true otherwise,
// the empty text included.
bool nothaveChinese(std::string_view text);

namespace fragment {

// On a character of the member-data set: writes message 2 through
// fragment::errdick, ends the answer (PageEndedSignal). Returns otherwise.
void chkdick(Page& page, std::string_view text);
// The same, for a page with a message page of its own: `errdick` is called
// with message 2 before the answer ends.
void chkdick(Page& page, std::string_view text, const std::function<void(int64_t)>& errdick);

bool IsValidEmail(Page& page, std::string_view email);
bool nothaveChinese(Page& page, std::string_view text);

}  // namespace fragment
}  // namespace tarvenix
