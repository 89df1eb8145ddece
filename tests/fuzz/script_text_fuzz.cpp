// libFuzzer target of the text layer the pages run request values through:
// conversions, string functions, dates and escapes. Any input at all must
// give a value or a script error (type mismatch, overflow), never a crash,
// a sanitizer report or an escape that lets the value out of its place.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/text/encode.h"
#include "platform/text/gbk.h"
#include "platform/text/script.h"
#include "platform/text/variant.h"

namespace {

using namespace tarvenix;

[[noreturn]] void Broken(const char* what) {
  std::fprintf(stderr, "text layer broke a rule: %s\n", what);
  std::abort();
}

// The input is cut at its first two zero bytes into a value, a second text
// and a few bytes of numbers, so one input reaches the two-argument forms.
struct Pieces {
  std::string_view value, other;
  int64_t a = 0, b = 0;
};

Pieces Cut(std::string_view in) {
  Pieces p;
  const size_t first = in.find('\0');
  p.value = in.substr(0, first);
  if (first == std::string_view::npos) return p;
  std::string_view rest = in.substr(first + 1);
  const size_t second = rest.find('\0');
  p.other = rest.substr(0, second);
  if (second == std::string_view::npos) return p;
  rest = rest.substr(second + 1);
  for (size_t i = 0; i < rest.size() && i < 4; ++i) p.a = p.a * 256 + static_cast<unsigned char>(rest[i]);
  for (size_t i = 4; i < rest.size() && i < 8; ++i) p.b = p.b * 256 + static_cast<unsigned char>(rest[i]);
  p.a -= 1 << 30;  // negative counts and starts too
  p.b -= 1 << 30;
  return p;
}

template <typename F>
void Tolerating(F&& f) {
  try {
    f();
  } catch (const ScriptError&) {
    // Type mismatch, overflow, a bad argument: what the page's frame logs.
  }
}

void CheckEscapes(std::string_view text) {
  const std::string html = HtmlEncode(text);
  if (html.find_first_of("<>\"") != std::string::npos) Broken("HtmlEncode left < > or \"");
  for (char c : UrlEncode(text)) {
    const bool kept = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '%' ||
                      c == '+' || c == '-' || c == '_' || c == '.' || c == '*';
    if (!kept) Broken("UrlEncode left a byte that ends or splits a query value");
  }
  for (char c : ScriptStringEncode(text)) {
    if (c == '\'' || c == '"' || c == '<' || c == '>' || c == '\r' || c == '\n')
      Broken("ScriptStringEncode left a byte that ends the string or the script");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Pieces p = Cut(std::string_view(reinterpret_cast<const char*>(data), size));
  // Request values reach the pages decoded from GBK; the raw bytes too.
  const std::string decoded = UrlDecodeGbk(p.value);
  const std::string raw = UrlDecodeBytes(p.value);
  const std::string utf8 = GbkToUtf8(p.value);
  const std::string other = GbkToUtf8(p.other);
  (void)Utf8ToGbkLossy(utf8);
  CheckEscapes(decoded);
  CheckEscapes(utf8);

  for (const std::string* text : {&decoded, &utf8}) {
    const Variant v(*text);
    (void)IsNumeric(v);
    (void)IsDate(v);
    (void)NumericValue(v);
    (void)DateValue(v);
    Tolerating([&] { (void)CInt(v); });
    Tolerating([&] { (void)CLng(v); });
    Tolerating([&] { (void)IntLong(v); });
    Tolerating([&] { (void)NumberText(CDbl(v)); });
    Tolerating([&] {
      const DateTime d = CDate(v);
      (void)ShortDateText(d);
      (void)TimeText(d);
      for (const char* interval : {"d", "m", "yyyy", "h", "n", "s", "ww"}) {
        Tolerating([&] { (void)ShortDateText(DateAdd(interval, p.a, d)); });
        Tolerating([&] { (void)DateDiff(interval, d, Now()); });
      }
    });
    (void)Trim(*text);
    (void)Len(*text);
    (void)Characters(*text);
    (void)HasDoubleByteCharacter(*text);
    Tolerating([&] { (void)Left(*text, p.a); });
    Tolerating([&] { (void)Right(*text, p.b); });
    Tolerating([&] { (void)Mid(*text, p.a); });
    Tolerating([&] { (void)Mid(*text, p.a, p.b); });
    Tolerating([&] { (void)InStr(p.a, *text, other); });
    (void)InStr(*text, other);
    (void)Replace(*text, other, *text);
    (void)Split(*text, other);
    (void)LCase(*text);
    (void)UCase(*text);
  }
  if (raw.size() > p.value.size()) Broken("percent-decoding made the value longer");
  return 0;
}
