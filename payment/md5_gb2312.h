// The 32-hex MD5 that signs the pay-to links: RFC 1321 over the text's bytes
// in code page 936. Not the site's 16-hex form (includes/md5.h): the two give
// different digests for the same text.
#pragma once

#include <string>
#include <string_view>

namespace tarvenix {

// The bytes of a UTF-8 text, one UTF-16 unit at a time: a unit with a
// two-byte form in code page 936 gives its two bytes, lead first; any other
// unit (ASCII, the euro sign, a character the code page lacks, each half of
// a surrogate pair) gives its own low eight bits.
std::string Gb2312Bytes(std::string_view utf8);

// RFC 1321 over raw bytes: 32 lower-case hex digits.
std::string Md5HexOfBytes(std::string_view bytes);

// The two together: the digest the payment service checks.
inline std::string Md5Hex32(std::string_view utf8) { return Md5HexOfBytes(Gb2312Bytes(utf8)); }

}  // namespace tarvenix
