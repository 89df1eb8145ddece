// The script host's text functions, counted in characters (code points).
#include "platform/text/script.h"
#include "platform/text/utf8.h"

namespace tarvenix {
namespace {

[[noreturn]] void InvalidArgument() { throw ScriptError("无效的过程调用或参数"); }

// The sign is tested before the cast, since -1 as std::size_t would be the largest count and take
// the whole text.
std::size_t ToCount(int64_t n) {
  if (n < 0) InvalidArgument();
  return static_cast<std::size_t>(n);
}

}  // namespace

std::string LTrim(std::string_view s) {
  const std::size_t begin = s.find_first_not_of(' ');
  // npos means blanks only or nothing at all; substr(npos) would throw std::out_of_range.
  return begin == std::string_view::npos ? std::string() : std::string(s.substr(begin));
}

std::string RTrim(std::string_view s) {
  const std::size_t last = s.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string() : std::string(s.substr(0, last + 1));
}

std::string Trim(std::string_view s) {
  const std::size_t begin = s.find_first_not_of(' ');
  if (begin == std::string_view::npos) return {};
  // A first non-blank exists here, so the last one does too: "  a b " has them at 2 and 4, which
  // gives 4 + 1 - 2 = 3 bytes.
  return std::string(s.substr(begin, s.find_last_not_of(' ') + 1 - begin));
}

int64_t Len(std::string_view s) { return static_cast<int64_t>(utf8::CountCharacters(s)); }

// The view borrows the bytes of `s`, so it must not outlive them.
std::string_view LeftView(std::string_view s, int64_t count) {
  return s.substr(0, utf8::OffsetOfCharacter(s, ToCount(count)));
}

std::string Left(std::string_view s, int64_t count) { return std::string(LeftView(s, count)); }

std::string Right(std::string_view s, int64_t count) {
  const std::size_t n = ToCount(count);
  const std::size_t length = utf8::CountCharacters(s);
  // Also keeps length - n from wrapping below zero. With five characters and a count of 2, the
  // first three are skipped.
  if (n >= length) return std::string(s);
  return std::string(s.substr(utf8::OffsetOfCharacter(s, length - n)));
}

std::string Mid(std::string_view s, int64_t start) {
  if (start < 1) InvalidArgument();
  // A start beyond the end gives the offset s.size(), and substr there is the empty text, not an
  // exception.
  return std::string(s.substr(utf8::OffsetOfCharacter(s, static_cast<std::size_t>(start - 1))));
}

std::string Mid(std::string_view s, int64_t start, int64_t count) {
  if (start < 1) InvalidArgument();
  const std::size_t n = ToCount(count);
  const std::string_view rest = s.substr(utf8::OffsetOfCharacter(s, static_cast<std::size_t>(start - 1)));
  // Counted from `rest`, so start and count are never added and a huge count cannot overflow.
  return std::string(rest.substr(0, utf8::OffsetOfCharacter(rest, n)));
}

int64_t InStr(std::string_view s, std::string_view find) { return InStr(1, s, find); }

int64_t InStr(int64_t start, std::string_view s, std::string_view find) {
  if (start < 1) InvalidArgument();
  const std::size_t from = utf8::OffsetOfCharacter(s, static_cast<std::size_t>(start - 1));
  // Comes before the test for an empty `find`, so a start beyond the end gives 0 even then.
  if (s.empty() || from >= s.size()) return 0;
  if (find.empty()) return start;
  // UTF-8 never matches in the middle of a character, so a byte search
  // finds character positions.
  const std::size_t at = s.find(find, from);
  if (at == std::string_view::npos) return 0;
  // The characters skipped are added to the start: "a" in "中文ab" from character 2 has from = 3 and
  // at = 6, one character between them, so the result is 3.
  return start + static_cast<int64_t>(utf8::CountCharacters(s.substr(from, at - from)));
}

std::string LCase(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
  return out;
}

std::string UCase(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - ('a' - 'A'));
  return out;
}

std::string Replace(std::string_view s, std::string_view find, std::string_view with) {
  // An empty `find` would match at `pos` forever, since pos = at + 0 never advances.
  if (find.empty()) return std::string(s);
  std::string out;
  out.reserve(s.size());
  std::size_t pos = 0;
  // The search runs over `s`, not `out`, so inserted text is not searched again: "aaa" with "aa"
  // replaced by "a" gives "aa".
  for (std::size_t at; (at = s.find(find, pos)) != std::string_view::npos; pos = at + find.size())
    out.append(s.substr(pos, at - pos)).append(with);
  out.append(s.substr(pos));
  return out;
}

std::vector<std::string> Split(std::string_view s, std::string_view delimiter) {
  // As in the host: an empty text gives no parts, an empty delimiter one.
  if (s.empty()) return {};
  if (delimiter.empty()) return {std::string(s)};
  std::vector<std::string> parts;
  std::size_t pos = 0;
  for (std::size_t at; (at = s.find(delimiter, pos)) != std::string_view::npos; pos = at + delimiter.size())
    parts.emplace_back(s.substr(pos, at - pos));
  // The rest is added even when empty, so n delimiters give n + 1 parts: ",a," gives "", "a" and
  // "".
  parts.emplace_back(s.substr(pos));
  return parts;
}

// The views point into `s` and last only as long as its bytes. A malformed byte comes back as
// itself, not as U+FFFD.
std::vector<std::string_view> Characters(std::string_view s) {
  std::vector<std::string_view> out;
  // Bytes are an upper bound for characters, so the vector does not grow in the loop.
  out.reserve(s.size());
  for (std::size_t pos = 0; pos < s.size();) {
    const std::size_t length = static_cast<unsigned char>(s[pos]) < 0x80 ? 1 : utf8::DecodeAt(s, pos).length;
    out.push_back(s.substr(pos, length));
    pos += length;
  }
  return out;
}

}  // namespace tarvenix
