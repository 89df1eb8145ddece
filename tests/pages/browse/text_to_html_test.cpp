// The notice pages' own text-to-HTML encoder.
#include <gtest/gtest.h>

#include "pages/browse/text_to_html.h"

namespace tarvenix::browse {
namespace {

struct EncodeCase {
  std::string typed;
  std::string html;
};

TEST(TextToHtml, KeepsWordsVisibleAsTyped) {
  const EncodeCase cases[] = {
      {"", ""},
      {"旧书 出售", "旧书&nbsp;出售"},
      {"a  b", "a&nbsp;&nbsp;b"},
      {"a\tb", "a&nbsp;b"},
      {"<b>粗</b>", "&lt;b&gt;粗&lt;/b&gt;"},
      {"say \"hi\" it's", "say&nbsp;&quot;hi&quot;&nbsp;it&#39;s"},
      {"one\r\ntwo", "one<BR> two"},
      {"one\r\n\r\ntwo", "one</P><P> two"},
      {"one\n\n\ntwo", "one</P><P> <BR> two"},
      {"one\n\n\n\ntwo", "one</P><P> </P><P> two"},
      {"end\r\n", "end<BR> "},
      {"join\rme", "joinme"},
      // The ampersand is left alone: a stored reference reaches the page.
      {"a & b &lt;", "a&nbsp;&&nbsp;b&nbsp;&lt;"},
  };
  for (const EncodeCase& c : cases) EXPECT_EQ(EncodeStoredText(c.typed), c.html) << c.typed;
}

}  // namespace
}  // namespace tarvenix::browse
