// GBK (code page 936) at the edges, UTF-8 inside.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tarvenix {

// GBK bytes to UTF-8. A byte sequence that is not GBK becomes U+FFFD.
std::string GbkToUtf8(std::string_view gbk);

// UTF-8 to GBK bytes. A character GBK cannot hold becomes "&#N;" (its code
// point in decimal), which a browser shows as the character itself.
std::string Utf8ToGbk(std::string_view utf8);

// The same, appended to `out` (the response body grows this way).
void AppendUtf8AsGbk(std::string& out, std::string_view utf8);

// UTF-8 to GBK, where a character GBK cannot hold becomes "?" (headers,
// file names, anything that is not HTML).
std::string Utf8ToGbkLossy(std::string_view utf8);

// The character's code in code page 936 as the script host's Asc gives it:
// one-byte characters 0..255, two-byte ones lead*256+trail read as a signed
// 16-bit number (negative). A character GBK cannot hold gives 63 ('?').
// The argument is one UTF-8 encoded character (the first one is taken); an
// empty text throws ScriptError, as in the host.
int16_t Asc(std::string_view utf8_character);

// Whether the text holds a character that takes two bytes in code page 936.
bool HasDoubleByteCharacter(std::string_view utf8);

}  // namespace tarvenix
