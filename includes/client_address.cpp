#include "includes/client_address.h"

#include <algorithm>

#include "platform/host/client_key.h"
#include "platform/host/request.h"
#include "platform/settings/installation.h"

namespace tarvenix {
namespace {

std::string_view TrimmedEntry(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

bool IsTrusted(std::string_view address, const std::vector<std::string>& trusted_proxies) {
  return std::find(trusted_proxies.begin(), trusted_proxies.end(), address) != trusted_proxies.end();
}

}  // namespace

std::string ClientAddress(std::string_view peer, std::string_view forwarded_for,
                          const std::vector<std::string>& trusted_proxies) {
  if (!IsTrusted(peer, trusted_proxies)) return std::string(peer);
  // From the right: skip the hops of our own proxies; the first other entry
  // is the one a trusted proxy saw connecting to it. A chain of trusted
  // hosts only started at its leftmost entry.
  std::string_view rest = forwarded_for;
  std::string_view leftmost = peer;
  while (!rest.empty()) {
    const auto comma = rest.rfind(',');
    const std::string_view entry =
        TrimmedEntry(comma == std::string_view::npos ? rest : rest.substr(comma + 1));
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(0, comma);
    if (entry.empty()) continue;
    if (!IsTrusted(entry, trusted_proxies)) return std::string(entry);
    leftmost = entry;
  }
  return std::string(leftmost);
}

namespace {

const std::vector<std::string>& TrustedProxies() {
  // Every request asks; the list is read again only after the settings change.
  thread_local uint64_t generation = 0;
  thread_local std::vector<std::string> trusted;
  if (generation != InstallationSettings::Generation()) {
    trusted = Installation().GetList("TrustedProxies");
    generation = InstallationSettings::Generation();
  }
  return trusted;
}

}  // namespace

bool IsTrustedProxy(std::string_view peer) { return IsTrusted(peer, TrustedProxies()); }

std::string ClientAddress(std::string_view peer, std::string_view forwarded_for) {
  return ClientAddress(peer, forwarded_for, TrustedProxies());
}

bool IsFromTrustedProxy(const Request& request) {
  return IsTrusted(request.ServerVariables("REMOTE_ADDR"), TrustedProxies());
}

std::string ClientAddress(const Request& request) {
  return ClientAddress(request.ServerVariables("REMOTE_ADDR"), request.ServerVariables("HTTP_X_FORWARDED_FOR"),
                       TrustedProxies());
}

std::string ClientAddressKey(const Request& request) { return ClientKey(ClientAddress(request)); }

}  // namespace tarvenix
