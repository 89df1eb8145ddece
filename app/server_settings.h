// The host's and the HTTP server's configuration, from the installation
// settings.
#pragma once

#include <string>
#include <string_view>

#include "platform/host/host.h"
#include "platform/host/http_server.h"
#include "platform/mail/mail_transport.h"
#include "platform/settings/installation.h"

namespace tarvenix {

struct ListenAddress {
  std::string host;  // "127.0.0.1", "::1"
  unsigned short port = 0;
};
// "127.0.0.1:8080", "[::1]:8080"; throws on anything else.
ListenAddress ParseListenAddress(std::string_view text);

HostConfig HostConfigFrom(const InstallationSettings& settings);
HttpServerConfig HttpServerConfigFrom(const InstallationSettings& settings);
// Throws on a MailTls value that names no mode.
MailTransport MailTransportFrom(const InstallationSettings& settings);

// "http://127.0.0.1:8080/", "http://[::1]:8080/".
std::string ServedUrl(const std::string& host, unsigned short port);

}  // namespace tarvenix
