// The site's own 16-hex MD5 form, which the administrator passwords were
// stored with: RFC 1321 over one code per character (its code in code page
// 936, taken as a signed 16-bit number and sign-extended), returning the
// middle 16 of the 32 lower-case hex digits. Texts of one-byte characters
// give the middle of the standard digest; Chinese characters do not.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarvenix {

class Page;
class Variant;

// The message as words: one code per character, the padding byte and the
// length, 16 words per block.
std::vector<uint32_t> Md5WordArray(std::string_view utf8);

// The 16-hex digest of a UTF-8 text.
std::string Md5Hex16(std::string_view utf8);

namespace fragment {

// MD5(sMessage) as the pages call it: an empty variant digests as the empty
// text; a null one fails in ConvertToWordArray and then in MD5 (two log
// lines) and gives "".
std::string MD5(Page& page, const Variant& sMessage);

}  // namespace fragment
}  // namespace tarvenix
