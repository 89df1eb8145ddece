// The key under which one client is counted: its connections, its
// sessions, its lines in the error log. An address forwarded by a proxy is
// text the client may have chosen, and one address has many spellings
// ("::ffff:10.1.1.1", "010.1.1.1", "[2001:db8::1]:443"); each must count
// as the address it names, or a client escapes every bound by spelling its
// address anew for each request.
//
// This is the key only; pages store and show the address as it came.
#pragma once

#include <string>
#include <string_view>

namespace tarvenix {

// What every value that names no address counts under, together.
inline constexpr std::string_view kUnreadableAddressKey = "unreadable addresses";

// An IPv4 address (also one mapped in IPv6, or written with leading zeros,
// read as decimal) as a.b.c.d; an IPv6 address as its /64 network, which
// one client is commonly given whole, in canonical form ("2001:db8::/64").
// Brackets and a port after an address are dropped.
std::string ClientKey(std::string_view address);

}  // namespace tarvenix
