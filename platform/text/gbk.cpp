#include "platform/text/gbk.h"

#include <algorithm>
#include <cstring>

#include "platform/text/gbk_table.h"
#include "platform/text/utf8.h"
#include "platform/text/variant.h"

namespace tarvenix {
namespace {

// Bytes below 0x80 from the start of `s`, eight at a time: most of every
// answer is ASCII markup between short runs of Chinese text.
std::size_t AsciiRun(const char* s, std::size_t size) {
  std::size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    uint64_t word;
    std::memcpy(&word, s + i, 8);
    if (word & 0x8080808080808080ULL) break;
  }
  while (i < size && static_cast<unsigned char>(s[i]) < 0x80) ++i;
  return i;
}

std::size_t AsciiPrefix(std::string_view s) { return AsciiRun(s.data(), s.size()); }

// An output buffer written through a raw pointer: the conversions run over
// every answer, and push_back's checks cost more than the table lookups.
class Output {
 public:
  Output(std::string_view ascii_prefix, std::size_t expected) {
    out_.resize(std::max(expected, ascii_prefix.size() + kHeadroom));
    std::copy(ascii_prefix.begin(), ascii_prefix.end(), out_.data());
    at_ = ascii_prefix.size();
  }
  // Room for at least kHeadroom more bytes.
  char* Reserve() {
    if (out_.size() - at_ < kHeadroom) out_.resize(out_.size() * 2);
    return out_.data() + at_;
  }
  void Advance(char* end) { at_ = static_cast<std::size_t>(end - out_.data()); }
  std::string Take() {
    out_.resize(at_);
    return std::move(out_);
  }

  static constexpr std::size_t kHeadroom = 16;

 private:
  std::string out_;
  std::size_t at_ = 0;
};

char* PutUtf8(char* p, char32_t cp) {
  if (cp < 0x80) {
    *p++ = static_cast<char>(cp);
  } else if (cp < 0x800) {
    *p++ = static_cast<char>(0xC0 | (cp >> 6));
    *p++ = static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    *p++ = static_cast<char>(0xE0 | (cp >> 12));
    *p++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    *p++ = static_cast<char>(0x80 | (cp & 0x3F));
  }
  return p;
}

enum class Unmappable { CharacterReference, QuestionMark };

// At most "&#1114111;": ten bytes for one character.
constexpr std::size_t kCharacterRoom = 16;

// utf8::DecodeAt, with the three-byte sequences of Chinese text decoded
// without its general loop.
inline utf8::Decoded DecodeChineseFirst(std::string_view s, std::size_t pos) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  if ((byte(pos) & 0xF0) == 0xE0 && pos + 2 < s.size() && (byte(pos + 1) & 0xC0) == 0x80 &&
      (byte(pos + 2) & 0xC0) == 0x80) {
    const char32_t cp = (char32_t{byte(pos)} & 0x0F) << 12 | (char32_t{byte(pos + 1)} & 0x3F) << 6 |
                        (char32_t{byte(pos + 2)} & 0x3F);
    // Overlong forms and surrogates take the general road to U+FFFD.
    if (cp >= 0x800 && (cp < 0xD800 || cp > 0xDFFF)) return {cp, 3, true};
  }
  return utf8::DecodeAt(s, pos);
}

// Makes room for `n` more bytes after `at` (out.size() is the room).
void EnsureRoom(std::string& out, std::size_t at, std::size_t n) {
  if (out.size() - at < n) out.resize(std::max(out.size() * 2, at + n));
}

// Appends the GBK form of `utf8` to `out`, in place: no text of its own per
// call, ASCII runs copied whole.
void AppendFromUtf8(std::string& out, std::string_view utf8, Unmappable unmappable) {
  std::size_t at = out.size();
  out.resize(at + utf8.size() + kCharacterRoom);
  const gbk::Table* table = nullptr;
  for (std::size_t pos = 0; pos < utf8.size();) {
    const std::size_t run = AsciiRun(utf8.data() + pos, utf8.size() - pos);
    if (run > 0) {
      EnsureRoom(out, at, run);
      std::memcpy(out.data() + at, utf8.data() + pos, run);
      at += run;
      pos += run;
      continue;
    }
    if (table == nullptr) table = &gbk::GetTable();
    EnsureRoom(out, at, kCharacterRoom);
    char* p = out.data() + at;
    const utf8::Decoded d = DecodeChineseFirst(utf8, pos);
    pos += d.length;
    const uint16_t code = d.valid ? table->Encode(d.code_point) : 0;
    if (code >= 0x100) {
      *p++ = static_cast<char>(code >> 8);
      *p++ = static_cast<char>(code & 0xFF);
    } else if (code != 0) {
      *p++ = static_cast<char>(code);
    } else if (d.valid && unmappable == Unmappable::CharacterReference) {
      const std::string digits = std::to_string(static_cast<uint32_t>(d.code_point));
      *p++ = '&';
      *p++ = '#';
      p = std::copy(digits.begin(), digits.end(), p);
      *p++ = ';';
    } else {
      *p++ = '?';
    }
    at = static_cast<std::size_t>(p - out.data());
  }
  out.resize(at);
}

}  // namespace

std::string GbkToUtf8(std::string_view gbk) {
  const std::size_t prefix = AsciiPrefix(gbk);
  if (prefix == gbk.size()) return std::string(gbk);

  const gbk::Table& table = gbk::GetTable();
  Output output(gbk.substr(0, prefix), gbk.size() + gbk.size() / 2);
  for (std::size_t pos = prefix; pos < gbk.size();) {
    char* p = output.Reserve();
    const unsigned char c = static_cast<unsigned char>(gbk[pos]);
    if (c < 0x80) {
      *p++ = static_cast<char>(c);
      ++pos;
    } else if (!gbk::IsLead(c)) {
      const char16_t cp = table.high_single[c - 0x80];
      p = PutUtf8(p, cp != 0 ? cp : utf8::kReplacement);
      ++pos;
    } else if (pos + 1 < gbk.size() && gbk::IsTrail(static_cast<unsigned char>(gbk[pos + 1]))) {
      // A well-formed pair the table lacks (the user-defined areas) is one
      // unknown character, not two.
      const char16_t cp = table.Decode(c, static_cast<unsigned char>(gbk[pos + 1]));
      p = PutUtf8(p, cp != 0 ? cp : utf8::kReplacement);
      pos += 2;
    } else {
      // A lead byte without its trail: the next byte (often ASCII) is kept.
      p = PutUtf8(p, utf8::kReplacement);
      ++pos;
    }
    output.Advance(p);
  }
  return output.Take();
}

std::string Utf8ToGbk(std::string_view utf8) {
  std::string out;
  AppendFromUtf8(out, utf8, Unmappable::CharacterReference);
  return out;
}

void AppendUtf8AsGbk(std::string& out, std::string_view utf8) {
  AppendFromUtf8(out, utf8, Unmappable::CharacterReference);
}

std::string Utf8ToGbkLossy(std::string_view utf8) {
  std::string out;
  AppendFromUtf8(out, utf8, Unmappable::QuestionMark);
  return out;
}

int16_t Asc(std::string_view utf8_character) {
  if (utf8_character.empty()) throw ScriptError("无效的过程调用或参数");
  const unsigned char first = static_cast<unsigned char>(utf8_character[0]);
  if (first < 0x80) return first;
  const utf8::Decoded d = utf8::DecodeAt(utf8_character, 0);
  const uint16_t code = d.valid ? gbk::GetTable().Encode(d.code_point) : 0;
  if (code == 0) return '?';
  return static_cast<int16_t>(code);
}

bool HasDoubleByteCharacter(std::string_view utf8) {
  const std::size_t prefix = AsciiPrefix(utf8);
  if (prefix == utf8.size()) return false;
  const gbk::Table& table = gbk::GetTable();
  for (std::size_t pos = prefix; pos < utf8.size();) {
    const utf8::Decoded d = utf8::DecodeAt(utf8, pos);
    pos += d.length;
    if (d.valid && table.Encode(d.code_point) >= 0x100) return true;
  }
  return false;
}

}  // namespace tarvenix
