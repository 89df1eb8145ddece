// The path part of a request target: split from the query, percent-decoded
// and checked for spellings that could name something other than what they
// seem (encoded slashes, backslashes, NUL).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarvenix {

struct TargetParts {
  std::string_view path;   // raw, starts with "/"
  std::string_view query;  // raw, without "?"
};

// Splits "/a/b.asp?x=1" (or the absolute form "http://host/a?x=1").
// Nothing when the target is neither.
std::optional<TargetParts> SplitTarget(std::string_view target);

// The decoded path as UTF-8, or nothing when the raw path holds an encoded
// "/" or "\", a backslash, or decodes to a NUL or a malformed escape. Bytes
// that are not UTF-8 are read as GBK. "+" stays "+" (only queries use it
// for a blank).
std::optional<std::string> DecodeUrlPath(std::string_view raw_path);

bool IsValidUtf8(std::string_view s);

}  // namespace tarvenix
