#include "platform/text/gbk_table.h"

#include <iconv.h>

#include <stdexcept>
#include <string>

#include "platform/text/utf8.h"

namespace tarvenix::gbk {
namespace {

// glibc's "CP936" is the Windows code page 936 table: GBK with the euro sign
// at 0x80, and U+00B7 (·) and U+2179 (ⅹ) at A1A4 and A2AA. The narrower
// GB2312 table lacks half of what the pages write.
constexpr const char* kCharset = "CP936";

class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1))
      throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
  }
  ~Converter() { iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // The whole input converted, or an empty result when iconv refuses it.
  std::string Convert(const std::string& in) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char buffer[16];
    char* in_ptr = const_cast<char*>(in.data());
    std::size_t in_left = in.size();
    char* out_ptr = buffer;
    std::size_t out_left = sizeof buffer;
    if (iconv(cd_, &in_ptr, &in_left, &out_ptr, &out_left) == static_cast<std::size_t>(-1) || in_left != 0)
      return {};
    return std::string(buffer, out_ptr);
  }

 private:
  iconv_t cd_;
};

char16_t SingleCodePoint(const std::string& utf8) {
  if (utf8.empty()) return 0;
  const utf8::Decoded d = utf8::DecodeAt(utf8, 0);
  if (!d.valid || d.length != utf8.size() || d.code_point >= 0x10000) return 0;
  return static_cast<char16_t>(d.code_point);
}

Table Build() {
  Table table;
  Converter to_unicode("UTF-8", kCharset);
  for (int b = 0x80; b <= 0xFF; ++b) {
    if (IsLead(static_cast<unsigned char>(b))) continue;
    table.high_single[b - 0x80] = SingleCodePoint(to_unicode.Convert(std::string(1, static_cast<char>(b))));
  }
  for (int lead = kLeadFirst; lead <= kLeadLast; ++lead) {
    for (int trail = kTrailFirst; trail <= kTrailLast; ++trail) {
      if (!IsTrail(static_cast<unsigned char>(trail))) continue;
      const std::string pair{static_cast<char>(lead), static_cast<char>(trail)};
      table.two_byte[(lead - kLeadFirst) * kTrailCount + (trail - kTrailFirst)] =
          SingleCodePoint(to_unicode.Convert(pair));
    }
  }

  table.from_unicode.assign(0x10000, 0);
  for (char32_t cp = 1; cp < 0x80; ++cp) table.from_unicode[cp] = static_cast<uint16_t>(cp);
  Converter from_unicode(kCharset, "UTF-8");
  for (char32_t cp = 0x80; cp < 0x10000; ++cp) {
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;
    std::string in;
    utf8::Append(in, cp);
    const std::string out = from_unicode.Convert(in);
    if (out.size() == 1) {
      table.from_unicode[cp] = static_cast<unsigned char>(out[0]);
    } else if (out.size() == 2) {
      table.from_unicode[cp] =
          static_cast<uint16_t>(static_cast<unsigned char>(out[0]) << 8 | static_cast<unsigned char>(out[1]));
    }
  }
  return table;
}

}  // namespace

const Table& GetTable() {
  static const Table table = Build();
  return table;
}

}  // namespace tarvenix::gbk
