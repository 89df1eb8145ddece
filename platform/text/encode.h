// Escapes for the places a value is written into: HTML text and attributes,
// URL query values, script strings. Inputs and outputs are UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace tarvenix {

// Server.HTMLEncode: & < > " become entities. Safe for HTML text and for
// attribute values in double quotes.
std::string HtmlEncode(std::string_view s);
// The same, appended to `out`.
void AppendHtmlEncoded(std::string& out, std::string_view s);
// HtmlEncode, and the apostrophe as "&#39;" too: safe for attribute values
// in either quote.
std::string AttributeEncode(std::string_view s);

// Server.URLEncode over the GBK bytes: letters and digits kept, blank as
// "+", every other byte "%XX" (upper-case hex).
std::string UrlEncode(std::string_view s);
// The same, appended to `out`.
void AppendUrlEncoded(std::string& out, std::string_view s);

// Percent-decoding ("+" as blank) to raw bytes, then GBK to UTF-8.
std::string UrlDecodeGbk(std::string_view s);
// Percent-decoding ("+" as blank, as in form values) to raw bytes, without
// the GBK step. A "%" not followed by two hex digits is kept as it stands.
std::string UrlDecodeBytes(std::string_view s);

// For a value inside a script string literal in single or double quotes:
// backslash, quotes, line breaks and < > & are written as escapes, so the
// value can neither end the string nor the script block. Every escape is a
// \xNN or \uNNNN form (control characters, U+2028 and U+2029 included).
std::string ScriptStringEncode(std::string_view s);

}  // namespace tarvenix
