// MIME pieces of an outgoing mail: the character set its texts are sent in,
// header texts as RFC 2047 encoded words, and base64 bodies.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tarvenix {

struct MailCharset {
  std::string label;  // as it goes into Content-Type and encoded words
  bool gbk = true;    // GBK bytes; otherwise UTF-8 as it stands
};

// gb2312, gbk or gb18030 (sent as GBK bytes), utf-8; MailError otherwise.
MailCharset ResolveCharset(std::string_view name);

// The texts in the mail's bytes. In headers and plain text a character the
// charset lacks becomes "?"; in HTML it becomes "&#N;", which a mail reader
// shows as the character.
std::string HeaderBytes(std::string_view utf8, const MailCharset& charset);
std::string BodyBytes(std::string_view utf8, const MailCharset& charset, bool html);

// An unstructured header text (a subject). Plain printable ASCII stays as it
// is; anything else becomes encoded words "=?label?B?...?=" of at most 75
// characters, never splitting a character, folded onto continuation lines.
// `line_used` is the length of the header line before the text ("Subject: ").
std::string EncodeHeaderText(std::string_view utf8, const MailCharset& charset,
                             std::size_t line_used);

// A display name before an address: like EncodeHeaderText, and an ASCII name
// holding characters that mean something in an address line is quoted.
std::string EncodeDisplayName(std::string_view utf8, const MailCharset& charset,
                              std::size_t line_used);

// Base64 in lines of 76 characters, each ended by CR LF.
std::string Base64Lines(std::string_view bytes);

// Every line break made CR LF, as MIME wants text before it is encoded.
std::string CanonicalLineBreaks(std::string_view text);

}  // namespace tarvenix
