#include "platform/text/gbk.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// The most bytes the GBK form of `utf8_size` bytes of UTF-8 can take: a
// two-byte character GBK lacks becomes "&#2047;" at most, seven bytes for
// two; longer characters and bad bytes grow less.
constexpr std::size_t MaxGbkSize(std::size_t utf8_size) { return utf8_size * 4; }

// utf8::DecodeAt, with the three-byte sequences of Chinese text decoded
// without its general loop.
inline utf8::Decoded DecodeChineseFirst(const char* s, std::size_t size, std::size_t pos) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  if ((byte(pos) & 0xF0) == 0xE0 && pos + 2 < size && (byte(pos + 1) & 0xC0) == 0x80 &&
      (byte(pos + 2) & 0xC0) == 0x80) {
    const char32_t cp = (char32_t{byte(pos)} & 0x0F) << 12 | (char32_t{byte(pos + 1)} & 0x3F) << 6 |
                        (char32_t{byte(pos + 2)} & 0x3F);
    // Overlong forms and surrogates take the general road to U+FFFD.
    if (cp >= 0x800 && (cp < 0xD800 || cp > 0xDFFF)) return {cp, 3, true};
  }
  return utf8::DecodeAt(std::string_view(s, size), pos);
}

// Index of the first byte of `word` (read from memory) with its top bit set;
// `high` is word & 0x80..80 and not 0.
inline unsigned FirstHighByte(uint64_t high) {
  if constexpr (std::endian::native == std::endian::little) return std::countr_zero(high) / 8;
  return std::countl_zero(high) / 8;
}

// Writes the GBK form of `utf8` at `p`, which has room for
// MaxGbkSize(utf8.size()) bytes. ASCII runs are copied eight bytes at a
// time as they are scanned: most of every answer is ASCII markup between
// short runs of Chinese text.
char* WriteGbk(char* p, std::string_view utf8, Unmappable unmappable) {
  const char* const s = utf8.data();
  const std::size_t size = utf8.size();
  const gbk::Table* table = nullptr;
  std::size_t pos = 0;
  while (pos < size) {
    // A whole block is stored even when it holds a non-ASCII byte: the room
    // is several times the input, and what follows that byte is written over.
#if defined(__SSE2__)
    while (pos + 16 <= size) {
      const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + pos));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(p), block);
      const unsigned high = static_cast<unsigned>(_mm_movemask_epi8(block));
      if (high != 0) {
        const unsigned ascii = static_cast<unsigned>(std::countr_zero(high));
        p += ascii;
        pos += ascii;
        break;
      }
      p += 16;
      pos += 16;
    }
#endif
    while (pos + 8 <= size) {
      uint64_t word;
      std::memcpy(&word, s + pos, 8);
      std::memcpy(p, &word, 8);
      const uint64_t high = word & 0x8080808080808080ULL;
      if (high != 0) {
        const unsigned ascii = FirstHighByte(high);
        p += ascii;
        pos += ascii;
        break;
      }
      p += 8;
      pos += 8;
    }
    while (pos < size && static_cast<unsigned char>(s[pos]) < 0x80) *p++ = s[pos++];
    if (pos == size) break;

    if (table == nullptr) table = &gbk::GetTable();
    // The characters up to the next ASCII byte.
    do {
      const utf8::Decoded d = DecodeChineseFirst(s, size, pos);
      pos += d.length;
      const uint16_t code = d.valid ? table->Encode(d.code_point) : 0;
      if (code >= 0x100) {
        *p++ = static_cast<char>(code >> 8);
        *p++ = static_cast<char>(code & 0xFF);
      } else if (code != 0) {
        *p++ = static_cast<char>(code);
      } else if (d.valid && unmappable == Unmappable::CharacterReference) {
        *p++ = '&';
        *p++ = '#';
        p = std::to_chars(p, p + 8, static_cast<uint32_t>(d.code_point)).ptr;
        *p++ = ';';
      } else {
        *p++ = '?';
      }
    } while (pos < size && static_cast<unsigned char>(s[pos]) >= 0x80);
  }
  return p;
}

// Input taken per step of AppendFromUtf8; its GBK form fits a buffer on the
// stack.
constexpr std::size_t kStepInput = 1024;

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Where to cut `utf8` (longer than kStepInput) so that both parts convert
// as the whole does: before a byte that cannot continue a sequence. When
// the four bytes up to the cut all continue one, no sequence can span it.
std::size_t StepEnd(std::string_view utf8) {
  for (std::size_t end = kStepInput; end > kStepInput - 4; --end)
    if (!IsContinuation(utf8[end])) return end;
  return kStepInput;
}

// Appends the GBK form of `utf8` to `out`, a step at a time through a
// buffer on the stack: growing `out` by the longest form and cutting it
// back would fill that room with zeros on every call, and the body grows by
// thousands of small pieces.
void AppendFromUtf8(std::string& out, std::string_view utf8, Unmappable unmappable) {
  char buffer[MaxGbkSize(kStepInput)];
  while (!utf8.empty()) {
    const std::size_t take = utf8.size() <= kStepInput ? utf8.size() : StepEnd(utf8);
    const char* end = WriteGbk(buffer, utf8.substr(0, take), unmappable);
    out.append(buffer, static_cast<std::size_t>(end - buffer));
    utf8.remove_prefix(take);
  }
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
