/*
 * Checks the encoders that put text into HTML, attributes, URLs and script strings, and the URL
 * decoders. URL forms work on GBK bytes while the program's text is UTF-8, so UrlEncode converts
 * before escaping and UrlDecodeGbk converts back after unescaping; UrlDecodeBytes leaves the bytes
 * unconverted. The appending forms are held to the results of the plain ones.
 */
#include "platform/text/encode.h"

#include <gtest/gtest.h>

namespace tarvenix {
namespace {

TEST(HtmlEncode, EscapesTheFourCharacters) {
  EXPECT_EQ(HtmlEncode("<a href=\"x\">Tom & Jerry</a>"), "&lt;a href=&quot;x&quot;&gt;Tom &amp; Jerry&lt;/a&gt;");
  EXPECT_EQ(HtmlEncode("中文'"), "中文'");
  // Text that is already encoded gets encoded again, so a value must pass through here exactly
  // once.
  EXPECT_EQ(HtmlEncode("&amp;"), "&amp;amp;");
  // Copied runs between entities: an entity first, last, alone, or next to another.
  const std::pair<const char*, const char*> runs[] = {
      {"", ""}, {"\"", "&quot;"}, {"<>", "&lt;&gt;"}, {"a&", "a&amp;"}, {"&b", "&amp;b"}, {"中>文<", "中&gt;文&lt;"},
  };
  for (const auto& [text, encoded] : runs) EXPECT_EQ(HtmlEncode(text), encoded) << text;
}

TEST(AttributeEncode, EscapesTheApostropheToo) {
  EXPECT_EQ(AttributeEncode("http://a.cn/' onmouseover='x\"&<>"),
            "http://a.cn/&#39; onmouseover=&#39;x&quot;&amp;&lt;&gt;");
  EXPECT_EQ(AttributeEncode("中文"), "中文");
}

TEST(UrlEncode, EncodesGbkBytes) {
  EXPECT_EQ(UrlEncode("中"), "%D6%D0");
  // A blank becomes a plus sign, and hyphen, underscore and dot are escaped too, though many URL
  // encoders leave them alone.
  EXPECT_EQ(UrlEncode("a b-c_d.e"), "a+b%2Dc%5Fd%2Ee");
  EXPECT_EQ(UrlEncode("username=张三&id=3"), "username%3D%D5%C5%C8%FD%26id%3D3");
  // The emoji has no GBK code; it turns into one question mark, which is then escaped as %3F.
  EXPECT_EQ(UrlEncode("😀"), "%3F");
}

// The appending forms add to what the text holds already, the same as the
// plain forms give; a value of letters and digits only is kept as it is.
TEST(AppendEncoded, AddsWhatTheEncodeGives) {
  for (const char* value : {"", "A1b2", "中 文&<\"", "a b-c", "abc?"}) {
    // Both start non-empty, so a form that overwrote its target instead of appending would fail.
    std::string html = "x", url = "y";
    AppendHtmlEncoded(html, value);
    AppendUrlEncoded(url, value);
    EXPECT_EQ(html, "x" + HtmlEncode(value)) << value;
    EXPECT_EQ(url, "y" + UrlEncode(value)) << value;
  }
  EXPECT_EQ(UrlEncode("Abc123"), "Abc123");
}

TEST(UrlDecode, RoundTripsChineseText) {
  const std::string text = "北京 二手·房 100%";
  EXPECT_EQ(UrlDecodeGbk(UrlEncode(text)), text);
  EXPECT_EQ(UrlDecodeGbk("%D6%D0"), "中");
  EXPECT_EQ(UrlDecodeGbk("%d6%d0+x"), "中 x");
}

TEST(UrlDecode, KeepsMalformedPercentLiterally) {
  EXPECT_EQ(UrlDecodeBytes("100%"), "100%");
  EXPECT_EQ(UrlDecodeBytes("%4"), "%4");
  EXPECT_EQ(UrlDecodeBytes("%zz%41"), "%zzA");
  // Only the first percent sign is kept as it stands; reading resumes at the very next character,
  // so %41 still decodes to A.
  EXPECT_EQ(UrlDecodeBytes("%%41"), "%A");
  EXPECT_EQ(UrlDecodeBytes("%D6%D0"), "\xD6\xD0");
  EXPECT_EQ(UrlDecodeBytes("a+b"), "a b");
}

TEST(ScriptStringEncode, CannotEndTheStringOrTheScript) {
  EXPECT_EQ(ScriptStringEncode("say \"hi\" it's"), "say \\x22hi\\x22 it\\x27s");
  EXPECT_EQ(ScriptStringEncode("C:\\dir"), "C:\\x5Cdir");
  EXPECT_EQ(ScriptStringEncode("</script><script>"), "\\x3C/script\\x3E\\x3Cscript\\x3E");
  EXPECT_EQ(ScriptStringEncode("a\r\nb&c"), "a\\x0D\\x0Ab\\x26c");
  // U+2028 and U+2029 count as line ends in older JavaScript and would break a string literal
  // there.
  EXPECT_EQ(ScriptStringEncode("x\u2028y\u2029"), "x\\u2028y\\u2029");
  EXPECT_EQ(ScriptStringEncode("中文·"), "中文·");
}

}  // namespace
}  // namespace tarvenix
