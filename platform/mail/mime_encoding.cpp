/*
 * Turns UTF-8 text into the header and body bytes of a mail. ResolveCharset settles the label and
 * whether the bytes are GBK, and the encoders follow that choice. Header texts and display names
 * that need encoding are converted first and cut into encoded words afterwards, since the cuts
 * must fall between characters of the target charset. Body text gets its CR LF breaks before
 * conversion, and its bytes then go through Base64Lines.
 */
#include "platform/mail/mime_encoding.h"

#include <algorithm>
#include <cstring>

#include <boost/algorithm/string/case_conv.hpp>
#include <sodium.h>

#include "platform/mail/mail_address.h"
#include "platform/mail/mail_error.h"
#include "platform/text/gbk.h"

namespace tarvenix {

namespace {

constexpr std::size_t kEncodedWordLimit = 75;  // RFC 2047
constexpr std::size_t kEncodedLineLimit = 76;
constexpr std::size_t kBase64LineLength = 76;
// Longer plain texts are encoded too, so that no header line nears the
// 998-character limit of RFC 5322.
constexpr std::size_t kLongestPlainText = 900;

std::string Base64(std::string_view bytes) {
  // The length macro counts the closing NUL, so the string is cut back to the text after encoding.
  std::string out(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()),
                    bytes.size(), sodium_base64_VARIANT_ORIGINAL);
  out.resize(std::strlen(out.c_str()));
  return out;
}

bool NeedsEncoding(std::string_view text) {
  const bool unusual_byte = std::any_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    // Tab is the one control character that may stay plain. A CR or LF forces encoding, so neither
    // gets into a header raw by this way.
    return (byte < 0x20 && c != '\t') || byte >= 0x7f;
  });
  // "=?" would be read as the start of an encoded word.
  return unusual_byte || text.find("=?") != std::string_view::npos ||
         text.size() > kLongestPlainText;
}

// Bytes of the character starting at `at`, so that an encoded word never
// holds half a character.
std::size_t CharacterLength(std::string_view bytes, std::size_t at, bool gbk) {
  const auto lead = static_cast<unsigned char>(bytes[at]);
  std::size_t length = 1;
  if (gbk) {
    length = lead >= 0x81 && lead <= 0xfe ? 2 : 1;
  } else {
    length = lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 1;
  }
  // A character cut off at the end of the text counts only the bytes that are there.
  return std::min(length, bytes.size() - at);
}

std::string EncodedWords(std::string_view bytes, const MailCharset& charset,
                         std::size_t line_used) {
  const std::string prefix = "=?" + charset.label + "?B?";
  // The 2 stands for the closing "?=". For gb2312 the prefix has 11 characters, so the overhead is
  // 13.
  const std::size_t overhead = prefix.size() + 2;
  // How many bytes fit in a word of `word_length` characters (base64 takes
  // 4 characters for every 3 bytes); at least one character of any charset.
  const auto bytes_per_word = [&](std::size_t word_length) {
    // The sizes are unsigned, so a word length below the overhead would wrap to a huge number
    // without this test.
    const std::size_t base64_length = word_length > overhead ? word_length - overhead : 0;
    // Only whole groups of 4 count: 75 - 13 = 62 holds 15 groups, which is 45 bytes. The floor of
    // 4 leaves room for a four-byte UTF-8 character even on a line that is already full.
    return std::max<std::size_t>(base64_length / 4 * 3, 4);
  };
  const std::size_t first_line_room =
      line_used < kEncodedLineLimit ? kEncodedLineLimit - line_used : 0;

  std::string out;
  std::string chunk;
  // The first word shares its line with the header name. After "Subject: " 67 characters remain,
  // 54 without the gb2312 overhead, which hold 39 bytes.
  std::size_t limit = bytes_per_word(std::min(kEncodedWordLimit, first_line_room));
  const auto flush = [&] {
    // Readers drop the white space between two encoded words, so folding here adds nothing to the
    // text.
    if (!out.empty()) out += "\r\n ";
    out += prefix + Base64(chunk) + "?=";
    chunk.clear();
    limit = bytes_per_word(kEncodedWordLimit);
  };
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t length = CharacterLength(bytes, at, charset.gbk);
    if (!chunk.empty() && chunk.size() + length > limit) flush();
    chunk.append(bytes.substr(at, length));
    at += length;
  }
  if (!chunk.empty()) flush();
  return out;
}

bool NeedsQuoting(std::string_view name) {
  // These characters have a meaning of their own in an address list: unquoted, the comma in
  // "Sales, East" would end one address and begin another.
  return name.find_first_of("()<>[]:;@\\,.\"") != std::string_view::npos;
}

}  // namespace

MailCharset ResolveCharset(std::string_view name) {
  const std::string label = boost::to_lower_copy(std::string(TrimBlanks(name)));
  // The label goes out as it was named, while all three names share the same GBK conversion.
  if (label == "gb2312" || label == "gbk" || label == "gb18030") return {label, true};
  if (label == "utf-8") return {label, false};
  throw MailError("The mail's character set is not one this site sends.");
}

std::string HeaderBytes(std::string_view utf8, const MailCharset& charset) {
  return charset.gbk ? Utf8ToGbkLossy(utf8) : std::string(utf8);
}

std::string BodyBytes(std::string_view utf8, const MailCharset& charset, bool html) {
  const std::string text = CanonicalLineBreaks(utf8);
  if (!charset.gbk) return text;
  // Plain bodies use the same lossy converter as headers; HTML bodies take the other one.
  return html ? Utf8ToGbk(text) : Utf8ToGbkLossy(text);
}

std::string EncodeHeaderText(std::string_view utf8, const MailCharset& charset,
                             std::size_t line_used) {
  if (!NeedsEncoding(utf8)) return std::string(utf8);
  return EncodedWords(HeaderBytes(utf8, charset), charset, line_used);
}

std::string EncodeDisplayName(std::string_view utf8, const MailCharset& charset,
                              std::size_t line_used) {
  if (NeedsEncoding(utf8)) return EncodedWords(HeaderBytes(utf8, charset), charset, line_used);
  if (!NeedsQuoting(utf8)) return std::string(utf8);
  std::string quoted = "\"";
  for (const char c : utf8) {
    // A quote or backslash inside the name would end or alter the quoted string, so a"b is written
    // as "a\"b".
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

std::string Base64Lines(std::string_view bytes) {
  const std::string encoded = Base64(bytes);
  std::string out;
  // For 80 encoded characters this gives 80 + 80 / 76 * 2 + 2 = 84, just enough for two lines with
  // their CR LF.
  out.reserve(encoded.size() + encoded.size() / kBase64LineLength * 2 + 2);
  for (std::size_t at = 0; at < encoded.size(); at += kBase64LineLength) {
    out.append(encoded, at, kBase64LineLength);
    out += "\r\n";
  }
  return out;
}

std::string CanonicalLineBreaks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '\r') {
      out += "\r\n";
      // A CR LF pair is one break, so its LF is skipped; "\n\r" counts as two breaks.
      if (at + 1 < text.size() && text[at + 1] == '\n') ++at;
    } else if (c == '\n') {
      out += "\r\n";
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace tarvenix
