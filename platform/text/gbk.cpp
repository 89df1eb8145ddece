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

void AppendGbkCode(std::string& out, uint16_t code) {
  if (code >= 0x100) out.push_back(static_cast<char>(code >> 8));
  out.push_back(static_cast<char>(code & 0xFF));
}

enum class Unmappable { CharacterReference, QuestionMark };

std::string FromUtf8(std::string_view utf8, Unmappable unmappable) {
  const std::size_t prefix = AsciiPrefix(utf8);
  if (prefix == utf8.size()) return std::string(utf8);

  const gbk::Table& table = gbk::GetTable();
  std::string out;
  out.reserve(utf8.size());
  out.append(utf8.substr(0, prefix));
  for (std::size_t pos = prefix; pos < utf8.size();) {
    const unsigned char c = static_cast<unsigned char>(utf8[pos]);
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
      ++pos;
      continue;
    }
    const utf8::Decoded d = utf8::DecodeAt(utf8, pos);
    pos += d.length;
    const uint16_t code = d.valid ? table.Encode(d.code_point) : 0;
    if (code != 0) {
      AppendGbkCode(out, code);
    } else if (d.valid && unmappable == Unmappable::CharacterReference) {
      out.append("&#").append(std::to_string(static_cast<uint32_t>(d.code_point))).push_back(';');
    } else {
      out.push_back('?');
    }
  }
  return out;
}

}  // namespace

std::string GbkToUtf8(std::string_view gbk) {
  const std::size_t prefix = AsciiPrefix(gbk);
  if (prefix == gbk.size()) return std::string(gbk);

  const gbk::Table& table = gbk::GetTable();
  std::string out;
  out.reserve(gbk.size() + gbk.size() / 2);
  out.append(gbk.substr(0, prefix));
  for (std::size_t pos = prefix; pos < gbk.size();) {
    const unsigned char c = static_cast<unsigned char>(gbk[pos]);
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
      ++pos;
    } else if (!gbk::IsLead(c)) {
      const char16_t cp = table.high_single[c - 0x80];
      utf8::Append(out, cp != 0 ? cp : utf8::kReplacement);
      ++pos;
    } else if (pos + 1 < gbk.size() && gbk::IsTrail(static_cast<unsigned char>(gbk[pos + 1]))) {
      // A well-formed pair the table lacks (the user-defined areas) is one
      // unknown character, not two.
      const char16_t cp = table.Decode(c, static_cast<unsigned char>(gbk[pos + 1]));
      utf8::Append(out, cp != 0 ? cp : utf8::kReplacement);
      pos += 2;
    } else {
      // A lead byte without its trail: the next byte (often ASCII) is kept.
      utf8::Append(out, utf8::kReplacement);
      ++pos;
    }
  }
  return out;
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
