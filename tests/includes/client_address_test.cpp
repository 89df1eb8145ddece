// The visitor's address: X-Forwarded-For only from a trusted proxy.
#include <gtest/gtest.h>

#include <ostream>

#include "includes/client_address.h"
#include "runtime/page.h"
#include "runtime/registry.h"
#include "support/site_fixture.h"

namespace tarvenix {
namespace {

// Checks ClientAddress in two ways: a table of cases passes the peer, the forwarded header and the
// trusted list straight to the three-argument form, and a small registered page calls the form
// that takes the request. The page run covers what the table can't, namely that the peer address,
// the header and the installation setting are picked up from a live request. The first field of a
// row serves as its test name and as its text in failure output.
struct AddressCase {
  const char* name;
  const char* peer;
  const char* forwarded_for;
  const char* trusted;  // comma-separated, as the setting holds them
  const char* expected;
  friend void PrintTo(const AddressCase& c, std::ostream* os) { *os << c.name; }
};

class ClientAddressRule : public ::testing::TestWithParam<AddressCase> {};

std::vector<std::string> List(std::string_view text) {
  std::vector<std::string> items;
  for (const auto& item : Split(text, ",")) items.push_back(Trim(item));
  return items;
}

TEST_P(ClientAddressRule, BelievesOnlyWhatTrustedProxiesAppended) {
  const AddressCase& c = GetParam();
  EXPECT_EQ(ClientAddress(c.peer, c.forwarded_for, List(c.trusted)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClientAddressRule,
    ::testing::Values(
        AddressCase{"no_proxy_configured_header_ignored", "203.0.113.9", "1.2.3.4", "", "203.0.113.9"},
        AddressCase{"untrusted_peer_header_ignored", "203.0.113.9", "1.2.3.4", "10.0.0.1", "203.0.113.9"},
        AddressCase{"trusted_peer_single_entry", "10.0.0.1", "198.51.100.7", "10.0.0.1", "198.51.100.7"},
        AddressCase{"trusted_peer_without_header", "10.0.0.1", "", "10.0.0.1", "10.0.0.1"},
        AddressCase{"trusted_peer_blank_header", "10.0.0.1", " , ", "10.0.0.1", "10.0.0.1"},
        // The visitor sent "6.6.6.6" himself; the proxy appended what it saw.
        AddressCase{"spoofed_left_entry_skipped", "10.0.0.1", "6.6.6.6, 198.51.100.7", "10.0.0.1",
                    "198.51.100.7"},
        AddressCase{"two_trusted_hops", "10.0.0.1", "6.6.6.6,198.51.100.7, 10.0.0.2", "10.0.0.1,10.0.0.2",
                    "198.51.100.7"},
        AddressCase{"chain_of_trusted_hosts_takes_the_first", "10.0.0.1", "10.0.0.5, 10.0.0.2",
                    "10.0.0.1,10.0.0.2,10.0.0.5", "10.0.0.5"}),
    [](const auto& info) { return std::string(info.param.name); });

class ShowsClientAddress : public Page {
 public:
  using Page::Page;
  void AspClassInit() override { Response.Write(ClientAddress(Request)); }
};
TARVENIX_PAGE("test_client_address", ShowsClientAddress);

using ClientAddressOfARequest = testing::SiteTest;

TEST_F(ClientAddressOfARequest, ReadsThePeerAndTheTrustedProxiesSetting) {
  auto ask = [&] {
    return Get("/test_client_address.asp")
        .RemoteAddress("10.0.0.1")
        .Header("X-Forwarded-For", "198.51.100.7")
        .Send()
        .body;
  };
  EXPECT_EQ(ask(), "10.0.0.1");
  // The peer stands second in the list and behind a blank, so the answer changes only if the
  // setting is both split and trimmed. The same site serves both requests, so the setting must
  // take effect without a restart.
  SetInstallation("TrustedProxies", "10.0.0.9, 10.0.0.1");
  EXPECT_EQ(ask(), "198.51.100.7");
}

}  // namespace
}  // namespace tarvenix
