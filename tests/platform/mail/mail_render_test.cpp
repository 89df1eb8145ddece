// The message as it goes on the wire: headers, encoded words, body.
#include <gtest/gtest.h>

#include <regex>

#include "platform/mail/mail_message.h"
#include "support/smtp_listener.h"

namespace tarvenix {
namespace {

using testing::MailBody;
using testing::MailHeader;
using testing::RawMailHeader;

// A mail that renders without error, from which each test changes only what it is about. Charset,
// content type and priority are not set, so the header checks on an unchanged mail also pin their
// defaults.
MailMessage Plain() {
  MailMessage mail;
  mail.From = "service@fenglan.example";
  mail.FromName = "沣岚二手网";
  mail.Subject = "密码修改成功！";
  mail.AddRecipient("zhang@member.example");
  mail.Body = "你好";
  return mail;
}

// Splits at CR LF only, so a bare LF stays inside its line. Empty lines are kept, but a final line
// break adds none: "a\r\n\r\nb\r\n" gives "a", "" and "b".
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    const auto end = text.find("\r\n", at);
    if (end == std::string::npos) {
      lines.push_back(text.substr(at));
      break;
    }
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

// Ends before the first blank line, and so lacks the last header's line break. Without a blank
// line the whole text is returned, since find then gives npos.
std::string HeaderBlock(const std::string& raw) { return raw.substr(0, raw.find("\r\n\r\n")); }

TEST(MailRender, HeadersOfAGb2312Mail) {
  const std::string raw = Plain().Render();

  // The time changes with each run, so only the shape is checked: a two-digit day, English names
  // and a numeric zone.
  EXPECT_TRUE(std::regex_search(
      raw, std::regex(R"(^Date: (Mon|Tue|Wed|Thu|Fri|Sat|Sun), \d\d [A-Z][a-z]{2} \d{4} )"
                      R"(\d\d:\d\d:\d\d [+-]\d{4}\r\n)")))
      << raw;
  // The five characters of the name are 10 bytes in GB2312 and so 16 characters of Base64. The
  // address stays outside the encoded word, readable to mail servers.
  EXPECT_EQ(RawMailHeader(raw, "From"), "=?gb2312?B?4+PhsLb+ytbN+A==?= <service@fenglan.example>");
  EXPECT_EQ(RawMailHeader(raw, "To"), "<zhang@member.example>");
  EXPECT_EQ(MailHeader(raw, "Subject"), "密码修改成功！");
  EXPECT_EQ(RawMailHeader(raw, "MIME-Version"), "1.0");
  EXPECT_EQ(RawMailHeader(raw, "Content-Type"), "text/plain; charset=gb2312");
  EXPECT_EQ(RawMailHeader(raw, "Content-Transfer-Encoding"), "base64");
  EXPECT_EQ(RawMailHeader(raw, "X-Priority"), "3");
  // 32 hexadecimal digits, then the domain of the sender's address.
  EXPECT_TRUE(std::regex_match(RawMailHeader(raw, "Message-ID"),
                               std::regex(R"(<[0-9a-f]{32}@fenglan\.example>)")));
  EXPECT_EQ(MailBody(raw), "你好");
  // Every header byte is ASCII: the texts travel as encoded words.
  for (const char c : HeaderBlock(raw)) EXPECT_LT(static_cast<unsigned char>(c), 0x80);
}

TEST(MailRender, AsciiTextsStayReadable) {
  MailMessage mail = Plain();
  mail.Subject = "Your account";
  // The comma would otherwise separate two addresses, so the name must be quoted, and its own
  // quotes escaped.
  mail.FromName = "Fenglan, Inc. \"Service\"";
  mail.ClearRecipients();
  mail.AddRecipient("a@member.example", "Zhang San");
  const std::string raw = mail.Render();

  EXPECT_EQ(RawMailHeader(raw, "Subject"), "Your account");
  EXPECT_EQ(RawMailHeader(raw, "From"),
            R"("Fenglan, Inc. \"Service\"" <service@fenglan.example>)");
  // Letters and a blank need neither quotes nor encoding.
  EXPECT_EQ(RawMailHeader(raw, "To"), "Zhang San <a@member.example>");
}

TEST(MailRender, LongChineseSubjectIsSplitIntoValidEncodedWords) {
  std::string subject;
  // 12 times 16 characters is 192 characters, or 384 bytes in GB2312 and 512 characters of Base64.
  for (int i = 0; i < 12; ++i) subject += "恭喜你注册成功，请查收登陆帐号！";
  MailMessage mail = Plain();
  mail.Subject = subject;
  const std::string raw = mail.Render();

  EXPECT_EQ(MailHeader(raw, "Subject"), subject);

  // The subject's lines: its own and the continuation lines after it.
  std::vector<std::string> subject_lines;
  for (const std::string& line : Lines(HeaderBlock(raw))) {
    // Takes the Subject line, then the lines starting with a blank, which continue it. The next
    // header ends the search, so folded lines of other headers are not counted.
    if (line.starts_with("Subject: ") || (!subject_lines.empty() && line.starts_with(" "))) {
      subject_lines.push_back(line);
    } else if (!subject_lines.empty()) {
      break;
    }
  }
  int words = 0;
  std::string word_by_word;
  const std::regex word(R"(=\?gb2312\?B\?([A-Za-z0-9+/=]+)\?=)");
  for (const std::string& line : subject_lines) {
    // An encoded word may have 75 characters, and a line that holds one 76.
    EXPECT_LE(line.size(), 76u) << line;
    for (std::sregex_iterator it(line.begin(), line.end(), word), stop; it != stop; ++it) {
      ++words;
      EXPECT_LE(it->length(), 75) << it->str();
      // Decoded one by one, so a character split between two words shows.
      word_by_word += MailHeader("Subject: " + it->str() + "\r\n\r\n", "Subject");
    }
  }
  EXPECT_EQ(word_by_word, subject);
  // The frame =?gb2312?B?...?= takes 13 of the 75 characters, which leaves room for 60 of Base64.
  // 512 of them therefore need at least nine words; the check only asks that the subject was
  // really split.
  EXPECT_GT(words, 5);
}

TEST(MailRender, CharactersGbkLacksDependOnTheContentType) {
  MailMessage mail = Plain();
  mail.Body = "价格€ ok 😀";
  // The euro sign survives although the mail says gb2312, as the text is converted with the larger
  // GBK. The emoji is not in GBK and becomes a question mark in plain text.
  EXPECT_EQ(MailBody(mail.Render()), "价格€ ok ?");
  mail.ContentType = "text/html";
  // In HTML the same character can be kept as a numeric reference: 128512 is U+1F600.
  EXPECT_EQ(MailBody(mail.Render()), "价格€ ok &#128512;");
}

TEST(MailRender, BodyIsBase64InShortLinesWithCanonicalLineBreaks) {
  MailMessage mail = Plain();
  std::string body;
  // The lines end in a bare LF here and must come out with CR LF.
  for (int i = 0; i < 40; ++i) body += "第" + std::to_string(i) + "行\n";
  mail.Body = body;
  const std::string raw = mail.Render();

  // Skips the four bytes of the blank line between headers and body.
  const auto lines = Lines(raw.substr(raw.find("\r\n\r\n") + 4));
  ASSERT_GT(lines.size(), 3u);
  // 310 bytes after conversion give 416 characters of Base64: five full lines of 76 and a last one
  // of 36. Writing i + 1 on the left avoids size() - 1, which would wrap around for an empty list.
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) EXPECT_EQ(lines[i].size(), 76u);
  EXPECT_LE(lines.back().size(), 76u);
  std::string expected;
  for (int i = 0; i < 40; ++i) expected += "第" + std::to_string(i) + "行\r\n";
  EXPECT_EQ(MailBody(raw), expected);
}

TEST(MailRender, Utf8CharsetSendsUtf8) {
  MailMessage mail = Plain();
  mail.Charset = "utf-8";
  // The emoji that GBK lacks goes through unchanged in UTF-8.
  mail.Body = "你好 😀";
  const std::string raw = mail.Render();
  EXPECT_EQ(RawMailHeader(raw, "Content-Type"), "text/plain; charset=utf-8");
  EXPECT_EQ(MailHeader(raw, "Subject"), "密码修改成功！");
  EXPECT_EQ(MailBody(raw), "你好 😀");
}

TEST(MailRender, RefusesWhatCouldAddHeadersOrAddresses) {
  // The lambdas capture nothing, so they convert to plain function pointers and each can sit in
  // the table beside its name.
  const auto cases = std::vector<std::pair<const char*, void (*)(MailMessage&)>>{
      {"CR in subject", [](MailMessage& m) { m.Subject = "a\rb"; }},
      {"LF in subject", [](MailMessage& m) { m.Subject = "注册\nBcc: x@evil.example"; }},
      {"LF in sender name", [](MailMessage& m) { m.FromName = "site\n"; }},
      {"CR LF in recipient name", [](MailMessage& m) { m.AddRecipient("b@e.example", "x\r\ny"); }},
      {"LF in sender", [](MailMessage& m) { m.From = "a@e.example\nBcc: x@evil.example"; }},
      {"angle in sender", [](MailMessage& m) { m.From = "a@e.example> <x@evil.example"; }},
      {"blank in recipient", [](MailMessage& m) { m.AddRecipient("b c@e.example"); }},
      {"control in recipient", [](MailMessage& m) { m.AddRecipient("b\x01@e.example"); }},
      {"angle in recipient", [](MailMessage& m) { m.AddRecipient("<b@e.example>"); }},
      {"non-ASCII recipient", [](MailMessage& m) { m.AddRecipient("张@e.example"); }},
      {"empty recipient", [](MailMessage& m) { m.AddRecipient("  "); }},
      {"empty sender", [](MailMessage& m) { m.From = ""; }},
      {"unknown charset", [](MailMessage& m) { m.Charset = "big5"; }},
      {"unknown content type", [](MailMessage& m) { m.ContentType = "text/html\r\nX: y"; }},
  };
  for (const auto& [what, spoil] : cases) {
    MailMessage mail = Plain();
    // Runs outside the check, so an exception here would fail the test: the setters accept
    // anything, and Render is what refuses. Plain() already has a good recipient, which must not
    // excuse a bad one added to it.
    spoil(mail);
    EXPECT_THROW(mail.Render(), MailError) << what;
  }
}

TEST(MailRender, BlanksAroundAnAddressAreDropped) {
  MailMessage mail = Plain();
  // Blanks at the ends are trimmed, while one inside an address is refused, as the cases above
  // show.
  mail.From = " service@fenglan.example ";
  mail.ClearRecipients();
  mail.AddRecipient("zhang@member.example\t");
  const std::string raw = mail.Render();
  EXPECT_EQ(RawMailHeader(raw, "From"), "=?gb2312?B?4+PhsLb+ytbN+A==?= <service@fenglan.example>");
  EXPECT_EQ(RawMailHeader(raw, "To"), "<zhang@member.example>");
}

}  // namespace
}  // namespace tarvenix
