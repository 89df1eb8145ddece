// Each fragment requested at its own address: it has no connection, so the
// ones that read fail at their first read, log under their own path and
// answer with what they wrote before it.
#include <gtest/gtest.h>

#include <ostream>

#include "support/site_fixture.h"

namespace tarvenix {
namespace {

struct OwnAddressCase {
  const char* address;
  const char* log_path;      // nullptr: nothing is logged
  const char* answer_start;  // what the answer starts with ("" for an empty answer)
  const char* answer_end;    // what it ends with
  friend void PrintTo(const OwnAddressCase& c, std::ostream* os) { *os << c.address; }
};

class OwnAddress : public testing::SiteTest, public ::testing::WithParamInterface<OwnAddressCase> {};

TEST_P(OwnAddress, FailsAtTheFirstReadUnderItsOwnPath) {
  const OwnAddressCase& c = GetParam();
  const auto r = Get(c.address).Send();
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body.rfind(c.answer_start, 0), 0u) << r.body.substr(0, 200);
  const std::string end = c.answer_end;
  ASSERT_GE(r.body.size(), end.size());
  EXPECT_EQ(r.body.substr(r.body.size() - end.size()), end);
  const auto entries = ErrorLogEntries();
  if (c.log_path == nullptr) {
    EXPECT_TRUE(entries.empty());
  } else {
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].rfind(std::string(c.log_path) + ": AspClassInit   ", 0), 0u) << entries[0];
  }
}

INSTANTIATE_TEST_SUITE_P(
    Fragments, OwnAddress,
    ::testing::Values(
        OwnAddressCase{"/top.asp", "\\top", "", ""},
        OwnAddressCase{"/TOP1.asp", "\\TOP1", "", ""},
        OwnAddressCase{"/top2.asp", "\\top2", "", ""},
        // top3 loads nothing, so it gets as far as its first category read.
        OwnAddressCase{"/top3.asp", "\\top3", "<link href=\"CSS.CSS\"",
                       "<input name=\"key\" type=\"text\" class=\"inputa\" size=\"13\">\r\n"},
        OwnAddressCase{"/ggg.asp", "\\ggg", "<html>", "<td width=\"202\" bgcolor=\"#FFFFFF\">"},
        OwnAddressCase{"/gg.asp", "\\gg", "<html>", "dianpu.gif\" width=\"186\" height=\"52\"></td>\r\n  </tr>\r\n  <tr>\r\n    <td>"},
        OwnAddressCase{"/end.asp", nullptr, "<script", "</TBODY></TABLE>\r\n"},
        // Without a statistics folder named, the beacon writes only its line break.
        OwnAddressCase{"/tjxx.asp", nullptr, "<br>", "<br>\r\n"}),
    [](const auto& info) {
      std::string name = info.param.address + 1;
      return name.substr(0, name.find('.'));
    });

}  // namespace
}  // namespace tarvenix
