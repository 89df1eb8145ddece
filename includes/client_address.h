// The visitor's address as the pages store and show it (a notice's `ip`, a
// guestbook entry, ...).
//
// X-Forwarded-For is believed only when the direct peer is one of the
// installation's TrustedProxies; from anyone else it is a header the visitor
// typed. Through a chain of proxies the header reads "client, proxy1, ...",
// each proxy appending the peer it saw, so only the entries our trusted
// proxies appended are believed: the address is the rightmost entry that is
// not itself a trusted proxy.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarvenix {

class Request;

// With the installation's TrustedProxies.
std::string ClientAddress(const Request& request);

// The key the visitor is counted under by every per-address bound: the
// ClientKey of ClientAddress, so that spellings of one address count as one
// and an IPv6 client as its /64 network.
std::string ClientAddressKey(const Request& request);

// Whether the direct peer is one of the TrustedProxies, whose X-Forwarded-*
// headers are then believed.
bool IsFromTrustedProxy(const Request& request);

// The same two over plain values, for the HTTP server, which counts
// connections by client before any page runs: the peer (REMOTE_ADDR) and
// the X-Forwarded-For header's text.
bool IsTrustedProxy(std::string_view peer);
std::string ClientAddress(std::string_view peer, std::string_view forwarded_for);

// The same rule over plain values: the peer (REMOTE_ADDR), the header's text
// (HTTP_X_FORWARDED_FOR, "" when absent) and the trusted proxies.
std::string ClientAddress(std::string_view peer, std::string_view forwarded_for,
                          const std::vector<std::string>& trusted_proxies);

}  // namespace tarvenix
