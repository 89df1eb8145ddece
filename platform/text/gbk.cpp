#include "platform/text/gbk.h"

#include <algorithm>

#include "platform/text/gbk_table.h"
#include "platform/text/utf8.h"
#include "platform/text/variant.h"

namespace tarvenix {
namespace {

std::size_t AsciiPrefix(std::string_view s) {
  return static_cast<std::size_t>(
      std::find_if(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }) - s.begin());
}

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

std::string FromUtf8(std::string_view utf8, Unmappable unmappable) {
  const std::size_t prefix = AsciiPrefix(utf8);
  if (prefix == utf8.size()) return std::string(utf8);

  const gbk::Table& table = gbk::GetTable();
  Output output(utf8.substr(0, prefix), utf8.size());
  for (std::size_t pos = prefix; pos < utf8.size();) {
    char* p = output.Reserve();
    const unsigned char c = static_cast<unsigned char>(utf8[pos]);
    if (c < 0x80) {
      *p++ = static_cast<char>(c);
      ++pos;
      output.Advance(p);
      continue;
    }
    const utf8::Decoded d = utf8::DecodeAt(utf8, pos);
    pos += d.length;
    const uint16_t code = d.valid ? table.Encode(d.code_point) : 0;
    if (code >= 0x100) {
      *p++ = static_cast<char>(code >> 8);
      *p++ = static_cast<char>(code & 0xFF);
    } else if (code != 0) {
      *p++ = static_cast<char>(code);
    } else if (d.valid && unmappable == Unmappable::CharacterReference) {
      // At most "&#1114111;": ten bytes, within the headroom.
      const std::string digits = std::to_string(static_cast<uint32_t>(d.code_point));
      *p++ = '&';
      *p++ = '#';
      p = std::copy(digits.begin(), digits.end(), p);
      *p++ = ';';
    } else {
      *p++ = '?';
    }
    output.Advance(p);
  }
  return output.Take();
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

std::string Utf8ToGbk(std::string_view utf8) { return FromUtf8(utf8, Unmappable::CharacterReference); }

std::string Utf8ToGbkLossy(std::string_view utf8) { return FromUtf8(utf8, Unmappable::QuestionMark); }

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
