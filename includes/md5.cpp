// The page `md5`: the 16-hex digest. Requested as a page it writes nothing.
#include "includes/md5.h"

#include <algorithm>
#include <cstdio>

#include "platform/text/gbk.h"
#include "platform/text/md5_block.h"
#include "platform/text/script.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

// The low byte first, as the digest's text form writes a word.
std::string WordToHex(uint32_t word) {
  char hex[9];
  std::snprintf(hex, sizeof hex, "%02x%02x%02x%02x", word & 0xff, (word >> 8) & 0xff, (word >> 16) & 0xff,
                (word >> 24) & 0xff);
  return hex;
}

std::string DigestOfWords(const std::vector<uint32_t>& words) {
  Md5State state = kMd5Start;
  for (std::size_t block = 0; block + 16 <= words.size(); block += 16) {
    uint32_t x[16];
    std::copy_n(&words[block], 16, x);
    Md5Block(state, x);
  }
  // The middle half of the standard form: words b and c.
  return WordToHex(state[1]) + WordToHex(state[2]);
}

}  // namespace

std::vector<uint32_t> Md5WordArray(std::string_view utf8) {
  const std::vector<std::string_view> characters = Characters(utf8);
  const uint64_t n = characters.size();
  std::vector<uint32_t> words(16 * ((n + 8) / 64 + 1), 0);
  for (uint64_t i = 0; i < n; ++i) {
    // A two-byte character's code is negative; widened with its sign, it
    // sets every bit above it in the word, and they stay set.
    const int32_t code = Asc(characters[i]);
    words[i / 4] |= static_cast<uint32_t>(code) << (8 * (i % 4));
  }
  words[n / 4] |= uint32_t{0x80} << (8 * (n % 4));
  words[words.size() - 2] = static_cast<uint32_t>(n << 3);
  words[words.size() - 1] = static_cast<uint32_t>(n >> 29);
  return words;
}

std::string Md5Hex16(std::string_view utf8) { return DigestOfWords(Md5WordArray(utf8)); }

namespace fragment {

std::string MD5(Page& page, const Variant& sMessage) {
  std::vector<uint32_t> words;
  page.Procedure("ConvertToWordArray", [&] {
    if (sMessage.IsNull()) throw ScriptError("无效使用 Null");
    words = Md5WordArray(sMessage.Text());
  });
  return page.Procedure("MD5", [&] {
    if (words.empty()) throw ScriptError("下标越界");
    return DigestOfWords(words);
  });
}

}  // namespace fragment

namespace {

class Class146 : public Page {
 public:
  using Page::Page;
  void AspClassInit() override {}
};

}  // namespace

TARVENIX_PAGE("md5", Class146);

}  // namespace tarvenix
